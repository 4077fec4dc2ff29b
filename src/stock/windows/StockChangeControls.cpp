/*
 * Gives the stock change tabs their named, length-limited boxes and runs their reads and writes so
 * that a SqlError becomes a critical message in the session's prompter instead of an exception.
 */
#include "stock/windows/StockChangeControls.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QLineEdit>

QLineEdit* StockChangeControls::box(QWidget* parent, const QString& name, int length) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(name);
    if (length > 0)
        made->setMaxLength(length);
    return made;
}

bool StockChangeControls::guarded(Session& session, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const SqlError& error) {
        session.prompter().message(FailureCause::of(error), MessageTitle, Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return false;
    }
}
