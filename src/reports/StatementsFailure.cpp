/*
 * Shows a failed read of the statements window as one warning with an OK button, naming what was
 * read, the session's data location and the error's cause.
 */
#include "reports/StatementsFailure.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "reports/Statements.h"

void StatementsFailure::say(Session& session, const QString& what, const SqlError& error) {
    session.prompter().message(
        QString("%1 could not be read from %2: %3")
            .arg(what, session.dataLocation().describe(), FailureCause::of(error)),
        Statements::MessageTitle, Prompter::Icon::Warning, Prompter::Buttons::Ok);
}
