#include "maintenance/TableRewrite.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/ClosingArchive.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

TableRewrite::TableRewrite(Session& session, QString command)
    : session(session), command(std::move(command)) {}

bool TableRewrite::passwordGiven(Session& session) {
    return AdministratorPassword(session).ask({"Enter Code Please.", "Code",
                                               "Code Invalid. Can not open printer settings",
                                               "Invalid", 3});
}

bool TableRewrite::beginWithoutCopy() const {
    if (session.oldDataMode()) {
        session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title,
                                  Prompter::Icon::Warning);
        return false;
    }
    return passwordGiven(session);
}

bool TableRewrite::begin(const QString& confirmation, const QString& confirmationTitle) const {
    Prompter& prompter = session.prompter();
    if (!beginWithoutCopy())
        return false;
    const ClosingArchive::Outcome taken =
        ClosingArchive(session, {session.folders().changeCopies(), command})
            .take(session.progress());
    if (!taken.ok()) {
        prompter.inform(taken.failure, command, Prompter::Icon::Critical);
        return false;
    }
    copy = taken.path;
    if (confirmation.isEmpty())
        return true;
    return prompter.askYesNo(confirmation, confirmationTitle, Prompter::Icon::Question,
                             Prompter::Answer::No);
}

void TableRewrite::sayFailure(const QString& step, const SqlError& error) const {
    session.prompter().inform(QString("The %1 stopped at %2 and changed nothing: %3")
                                  .arg(command, step, FailureCause::of(error)),
                              command, Prompter::Icon::Critical);
}
