/*
 * Carries out what a table-rewriting command does before it writes (the old-data refusal, the
 * password, the confirmation and the copy), and afterwards logs the changed rows or says which
 * step failed.
 */
#include "maintenance/TableRewrite.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/ChangedRows.h"
#include "data/ClosingArchive.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

TableRewrite::TableRewrite(Session& session, QString command)
    : TableRewrite(session, std::move(command), serviceCode()) {}

// `changed` is built last and reads `this->command`, since by then the parameter has been moved
// into the member.
TableRewrite::TableRewrite(Session& session, QString command, AdministratorPassword::Asking asking)
    : session(session), command(std::move(command)), asking(std::move(asking)),
      changed(std::make_unique<ChangedRows>(session, this->command)) {}

TableRewrite::~TableRewrite() = default;

// With no copy taken, as when only beginWithoutCopy ran, the log gets an empty note.
void TableRewrite::done() const {
    changed->log(copy.isEmpty() ? QString() : QString("the copy before: '%1'").arg(copy));
}

// The trailing 3 is the number of tries.
AdministratorPassword::Asking TableRewrite::serviceCode() {
    return {"Enter Code Please.", "Code", "Code Invalid. Can not open printer settings", "Invalid",
            3};
}

bool TableRewrite::passwordGiven(Session& session) {
    return AdministratorPassword(session).ask(serviceCode());
}

bool TableRewrite::beginWithoutCopy() const {
    if (session.oldDataMode()) {
        session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title,
                                  Prompter::Icon::Warning);
        return false;
    }
    return AdministratorPassword(session).ask(asking);
}

// Short-circuits: the confirmation and the copy come only once the old-data check and the password
// have passed.
bool TableRewrite::begin(const QString& confirmation, const QString& confirmationTitle) const {
    return beginWithoutCopy() && confirmAndCopy(confirmation, confirmationTitle);
}

bool TableRewrite::confirmAndCopy(const QString& confirmation,
                                  const QString& confirmationTitle) const {
    Prompter& prompter = session.prompter();
    // A shop keeper who answers No has changed nothing, and no copy is taken for it.
    if (!confirmation.isEmpty() &&
        !prompter.askYesNo(confirmation, confirmationTitle, Prompter::Icon::Question,
                           Prompter::Answer::No))
        return false;
    // The copy goes to the change-copies folder under the command's name, with the session's
    // progress shown while it is taken.
    const ClosingArchive::Outcome taken =
        ClosingArchive(session, {session.folders().changeCopies(), command})
            .take(session.progress());
    if (!taken.ok()) {
        prompter.inform(taken.failure, command, Prompter::Icon::Critical);
        return false;
    }
    // `copy` is mutable so this const method can keep the path for copyPath and done.
    copy = taken.path;
    const QString notSecond = CopyHistory(session.folders())
                                  .kept(CopyKeeping::BeforeChanges, copy, session.clock().now());
    // A keeping failure is only logged; the copy exists, so the command still goes ahead.
    if (!notSecond.isEmpty())
        session.log().failure(notSecond);
    return true;
}

// Reads "The <command> stopped at <step> and changed nothing: <cause>", the cause taken from
// FailureCause.
void TableRewrite::sayFailure(const QString& step, const SqlError& error) const {
    session.prompter().inform(QString("The %1 stopped at %2 and changed nothing: %3")
                                  .arg(command, step, FailureCause::of(error)),
                              command, Prompter::Icon::Critical);
}
