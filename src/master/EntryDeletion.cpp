/*
 * Deletes one entry by its typed code after checking its state. It refuses while any referring
 * table holds the code, then asks, then checks again inside a write transaction before deleting.
 */
#include "master/EntryDeletion.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "master/CardMessages.h"
#include "master/EntryCode.h"

EntryDeletion::EntryDeletion(Session& session, Rule rule)
    : session(session), rule(std::move(rule)) {}

// Returns true at the first reference table that has a row with the code. An empty reference list
// never blocks a delete.
bool EntryDeletion::referenced(long long code) const {
    const Database db(session);
    for (const CodeListKind::Reference& reference : rule.references)
        if (RecordAccess::recordExists(db, reference.table, reference.column,
                                       reference.column + "=?", {code}))
            return true;
    return false;
}

DeleteResult EntryDeletion::remove(const QString& codeText,
                                   const std::function<void()>& beforeMessage) const {
    Prompter& prompter = session.prompter();
    const EntryCode code = EntryCode::read(codeText);
    // A blank code returns quietly, with no message.
    if (code.state() == EntryCode::State::Blank)
        return DeleteResult::Blank;
    if (code.state() == EntryCode::State::NotNumber) {
        CardMessages::codeNotNumber(prompter);
        return DeleteResult::BadCode;
    }
    if (code.state() == EntryCode::State::TooLarge) {
        CardMessages::codeTooLarge(prompter);
        return DeleteResult::BadCode;
    }
    const auto refuse = [&] {
        prompter.inform(rule.referencedText, "Delete", Prompter::Icon::Critical);
        return DeleteResult::Referenced;
    };

    // The first check runs before the question, so a referenced entry is refused without asking
    // the user to confirm.
    try {
        if (referenced(code.value()))
            return refuse();
        if (!prompter.askYesNo(rule.confirmText, "Delete", Prompter::Icon::Warning))
            return DeleteResult::Declined;
        bool deleted = false;
        {
            const Database db(session);
            WriteTransaction transaction(db);
            // When the second check finds a reference, nothing is deleted and the transaction is
            // left uncommitted. The user then sees the same refusal as before the question.
            if (!referenced(code.value())) {
                db.run("delete from " + rule.table + " where " + rule.codeColumn + "=?",
                       {code.value()});
                transaction.commit();
                deleted = true;
            }
        }
        if (!deleted)
            return refuse();
    } catch (const SqlError& error) {
        CardMessages::statementFailed(prompter, error);
        return DeleteResult::Failed;
    }
    // beforeMessage runs only after a committed delete, never on a refusal, a No answer or a
    // failure.
    if (beforeMessage)
        beforeMessage();
    prompter.inform("Record Deleted", "Delete", Prompter::Icon::Information);
    return DeleteResult::Deleted;
}
