/*
 * Keeps the bank list of the statement by adding, renaming and removing rows of `Bank`. Each
 * change first passes `refusedForOldData()` and then runs in one `WriteTransaction`, which is
 * committed before any message is shown. A new bank takes the next serial after the highest in the
 * table, and a rename says so when no row matched. A removal is confirmed first and is refused
 * while the bank still has `BStat` movements, counted inside the transaction. After each
 * successful write, `refresh()` reloads what the window shows.
 */
#include "accounts/BankStatement.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

// The upkeep of the bank list. Each change is one transaction; a question or a refusal is
// said only once the transaction has ended, so no other counter waits on a message box.

namespace {

constexpr const char* ListTitle = "Bank List";

// True, after telling the user, when the name is empty or only blanks; the callers then write
// nothing and store the name trimmed otherwise.
bool nameMissing(const QString& name, Prompter& prompter) {
    if (!name.trimmed().isEmpty())
        return false;
    prompter.inform("Enter the Bank Name, please", "Null Value");
    return true;
}

} // namespace

// Editing follows the session: it is off while the session is in old data mode.
bool BankStatement::banksEditable() const {
    return !session.oldDataMode();
}

std::optional<long long> BankStatement::addBank(const QString& name, const QString& accountNumber) {
    if (refusedForOldData() || nameMissing(name, session.prompter()))
        return std::nullopt;
    const Database db(session);
    long long number = 0;
    try {
        WriteTransaction transaction(db);
        // Read in the same transaction as the insert, so the number shown is the one stored. An
        // empty table gives coalesce 0, so the first bank is 1; with banks 1, 2 and 5 the next is
        // 6.
        number = db.value("select coalesce(max(sno), 0) + 1 from Bank").toLongLong();
        db.run("insert into Bank (sno,Name,Accno) values(?,?,?)",
               {number, name.trimmed(), accountNumber.trimmed()});
        transaction.commit();
    } catch (const SqlError& error) {
        // On a database error nothing is refreshed and no number is returned.
        sayWriteFailure("The new bank", error);
        return std::nullopt;
    }
    refresh();
    return number;
}

bool BankStatement::changeBank(long long number, const QString& name,
                               const QString& accountNumber) {
    if (refusedForOldData() || nameMissing(name, session.prompter()))
        return false;
    const Database db(session);
    int changed = 0;
    try {
        WriteTransaction transaction(db);
        db.run("update Bank set Name=?, Accno=? where sno=?",
               {name.trimmed(), accountNumber.trimmed(), number});
        // Rows touched by the update, taken before the commit; 0 means no bank with that number
        // was left.
        changed = db.changes();
        transaction.commit();
    } catch (const SqlError& error) {
        sayWriteFailure("The bank", error);
        return false;
    }
    // Refreshed even when no row changed, so the list drops the bank that is gone.
    refresh();
    if (changed == 0)
        session.prompter().inform(
            QString("Bank %1 is no longer in the list: another counter has removed it.")
                .arg(number),
            ListTitle);
    return changed > 0;
}

bool BankStatement::removeBank(long long number) {
    if (refusedForOldData())
        return false;
    Prompter& prompter = session.prompter();
    QString shown = QString::number(number);
    // The question names the bank by its list entry when the loaded list has it, else by its
    // number alone.
    for (const BankAccount& bank : bankList)
        if (bank.number == number)
            shown = listEntry(bank);
    // No is the preset answer, so only an explicit yes goes on to the database.
    if (!prompter.askYesNo("Remove the bank " + shown + " from the list?", ListTitle,
                           Prompter::Icon::Question, Prompter::Answer::No))
        return false;
    const Database db(session);
    long long movements = 0;
    try {
        WriteTransaction transaction(db);
        // Counted under the lock: a movement saved meanwhile on another counter keeps it.
        movements = db.value("select count(*) from BStat where BSNo=?", {number}).toLongLong();
        // With movements the transaction is not committed, so nothing is deleted; the refusal is
        // said only after it has ended.
        if (movements == 0) {
            db.run("delete from Bank where sno=?", {number});
            transaction.commit();
        }
    } catch (const SqlError& error) {
        prompter.inform(
            QString("The bank was not removed: %1 (%2).").arg(FailureCause::of(error), db.where()),
            ListTitle, Prompter::Icon::Warning);
        return false;
    }
    if (movements > 0) {
        // The count is worded by number: 1 gives "1 movement", 3 gives "3 movements".
        prompter.inform(QString("The bank %1 has %2 in its statement and can not be removed.")
                            .arg(shown, movements == 1 ? QStringLiteral("1 movement")
                                                       : QString("%1 movements").arg(movements)),
                        ListTitle, Prompter::Icon::Warning);
        return false;
    }
    refresh();
    return true;
}
