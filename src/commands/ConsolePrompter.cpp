#include "commands/ConsolePrompter.h"

#include <QTextStream>

Prompter::Answer ConsolePrompter::message(const QString& text, const QString& title, Icon, Buttons,
                                          Answer preselected) {
    QTextStream(stderr) << title << ": " << text << Qt::endl;
    return preselected;
}

std::optional<QString> ConsolePrompter::input(const QString& prompt, const QString&, const QString&,
                                              bool masked) {
    // A password is never read from a console that would show it.
    if (masked)
        return std::nullopt;
    QTextStream(stderr) << prompt << ' ' << Qt::flush;
    QTextStream in(stdin);
    QString line;
    if (!in.readLineInto(&line))
        return std::nullopt;
    return line;
}
