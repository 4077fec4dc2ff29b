/*
 * Looks up each candidate name in order on the executable search path, so the list's order is the
 * preference order. It starts the first one found as a detached process, or warns through the
 * Prompter when none is found or it fails to start.
 */
#include "app/CalculatorLauncher.h"

#include "base/Prompter.h"

#include <QProcess>
#include <QStandardPaths>

QStringList CalculatorLauncher::candidates() {
    return {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"};
}

QString CalculatorLauncher::find(const QStringList& names) {
    for (const QString& name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool CalculatorLauncher::launch(Prompter& prompter, const QStringList& names) {
    const QString program = find(names);
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        prompter.inform("Calculater missing", "Calculater Missing", Prompter::Icon::Warning);
        return false;
    }
    return true;
}
