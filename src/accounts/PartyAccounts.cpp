/*
 * Keeps party accounts in topay and posts their money movements. load lists the parties with a
 * running total after deleting nameless rows; find matches by number or name start; proposedNumber
 * offers the first free number from 1. add checks the boxes, then in one write transaction refuses
 * a used number, inserts the party and posts a non-zero opening amount. save renames a party and
 * posts paid and received amounts through post, with unanswered guarding against repeating a
 * request whose outcome was unknown. Both return AccountSaved, naming the box to focus next.
 */
#include "accounts/PartyAccounts.h"

#include "accounts/AccountPostingRows.h"
#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/PartyPosting.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QStringList>

namespace {

// A null or empty name shows as "----", any other in upper case; the balance is Amt read as a
// double.
AccountRow partyRow(const QVariantList& row) {
    const QVariant name = row.value(1);
    return {row.value(0).toLongLong(),
            name.isNull() || name.toString().isEmpty() ? QString("----")
                                                       : name.toString().toUpper(),
            {},
            row.value(2).toDouble()};
}

// Binds date, serial, accno, detail, debit, credit; Nbr and Curramt are always written as 0.
const QString PartyEntryInsert =
    "insert into PartyDet (Dat, sno, accno, Nbr, Curramt, Detail, Debit, credit) "
    "values (?, ?, ?, 0, 0, ?, ?, ?)";

} // namespace

// Only parties with a null name are deleted; an empty name stays and shows as "----".
AccountList PartyAccounts::load() const {
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        db.run("delete from topay where Name is null");
        transaction.commit();
    } catch (const SqlError&) {
        // Left for the next opening: the list shows such a party as "----".
    }
    QList<AccountRow> rows;
    double total = 0;
    // The total adds each balance in rowid order, the order the list shows.
    for (const QVariantList& row : db.rows("select accno, Name, Amt from topay order by rowid")) {
        rows.append(partyRow(row));
        total += rows.last().balance;
    }
    return {rows, total};
}

QList<AccountRow> PartyAccounts::find(const QString& typed) const {
    const Database db(session);
    QList<AccountRow> found;
    for (const QVariantList& row :
         db.rows(QString("select accno, Name, Amt from topay where accno=? or Name like ?") +
                     LikePattern::Escape + " order by Name, accno",
                 {AccountPostingRows::accountNumber(typed), LikePattern::startingWith(typed)}))
        found.append(partyRow(row));
    return found;
}

// Walks the numbers from 1 upward and stops at the first gap: 1, 2, 4 proposes 3; 1, 2, 3 proposes
// 4; no parties proposes 1. Numbers below 1 are ignored.
long long PartyAccounts::proposedNumber() const {
    long long candidate = 1;
    for (const QVariantList& row :
         Database(session).rows("select distinct accno from topay where accno>=1 order by accno")) {
        if (row.value(0).toLongLong() != candidate)
            break;
        ++candidate;
    }
    return candidate;
}

void PartyAccounts::failed(const QString& what, const Database& db, const SqlError& error) const {
    session.prompter().message(FailureCause::notSaved(what, db, error), Title,
                               Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

AccountSaved PartyAccounts::add(const Entry& entry) const {
    Prompter& prompter = session.prompter();
    using Box = AccountSaved::Box;
    const long long accno = AccountPostingRows::accountNumber(entry.number);
    // A number that comes back as 0 counts as no number at all.
    if (accno == 0) {
        prompter.inform("Enter the Acc No, Please", "Amount Missing");
        return AccountSaved::refused(Box::Number);
    }
    if (entry.name.trimmed().isEmpty()) {
        prompter.inform("Enter the Name, Please", "Name Missing");
        return AccountSaved::refused(Box::Name);
    }
    if (entry.amount.trimmed().isEmpty()) {
        prompter.inform("Enter the amount, Please", "Amount Missing");
        return AccountSaved::refused(Box::Amount);
    }
    // An opening amount the party owes is below nothing.
    if (!NumberRule(NumberRule::Kind::SignedMoney, "Amount").check(entry.amount, prompter))
        return AccountSaved::refused(Box::Amount);
    const QString name = AccountPostingRows::cleanName(entry.name);
    const double amount = TypedNumber::valueOf(entry.amount);
    const QDate today = session.clock().today();
    const QString day = today.toString(Qt::ISODate);

    const Database db(session);
    AccountSaved result;
    bool duplicate = false;
    try {
        // The number is checked under the write lock: two counters never add one party twice.
        WriteTransaction transaction(db);
        duplicate = db.value("select count(*) from topay where accno=?", {accno}).toLongLong() > 0;
        if (!duplicate) {
            db.run("insert into topay (accno, Name, Amt) values (?, ?, ?)", {accno, name, amount});
            // The typed amount is the balance unless a non-zero amount is posted, when settle's
            // result replaces it.
            result.balance = amount;
            const PartyPosting posting(db, accno, name, today);
            if (amount != 0) {
                // Money received from the party; an amount the party owes is no movement.
                if (amount > 0)
                    db.run("insert into PartyLoan (dat, Accno, Name, Amount) values (?, ?, ?, ?)",
                           {day, accno, name, amount});
                // The opening amount goes in as a debit: 500 writes a PartyLoan row and a PartyDet
                // debit of 500, while -200 writes only the PartyDet debit of -200.
                db.run(PartyEntryInsert,
                       {day, SerialNumbers(db).nextPartyDetSno(accno), accno,
                        AccountPostingRows::entryDetail(entry.detail, "Opening Amount"), amount,
                        0});
                result.balance = posting.settle(PartyDaySummary::Opening::Zero);
            } else {
                posting.keepRows(0, PartyDaySummary::Opening::Zero);
            }
            transaction.commit();
        }
    } catch (const SqlError& error) {
        failed("The new party", db, error);
        return AccountSaved::refused(Box::None);
    }
    // The duplicate message is shown only after the transaction's scope has ended uncommitted.
    if (duplicate) {
        prompter.inform("The party with the same code already exist. Can not add", "Duplicate");
        return AccountSaved::refused(Box::Number);
    }
    result.saved = true;
    result.name = name;
    result.focus = Box::Number;
    return result;
}

AccountSaved PartyAccounts::save(const Entry& entry) {
    Prompter& prompter = session.prompter();
    using Box = AccountSaved::Box;
    if (!AccountPostingRows::boxesFilled(entry.number, entry.name, entry.amount, prompter))
        return AccountSaved::refused(Box::Number);
    // Money paid or received is never below nothing: a sign is refused, not read as 0.
    if (!NumberRule(NumberRule::Kind::Money, "Paid").check(entry.paid, prompter))
        return AccountSaved::refused(Box::FirstMoney);
    if (!NumberRule(NumberRule::Kind::Money, "Received").check(entry.received, prompter))
        return AccountSaved::refused(Box::SecondMoney);
    const long long accno = AccountPostingRows::accountNumber(entry.number);
    const QString name = AccountPostingRows::cleanName(entry.name);
    const double paid = TypedNumber::valueOf(entry.paid);
    const double received = TypedNumber::valueOf(entry.received);

    const Database db(session);
    // Account 12 with 100 paid and nothing received gives "12|name|100|0". unanswered compares it
    // with an earlier unanswered request.
    const QString request =
        QStringList{QString::number(accno), name, QString::number(paid), QString::number(received)}
            .join('|');
    std::optional<AccountSaved> same;
    // CannotTell refuses outright; a match returns the earlier outcome instead of posting the
    // money twice.
    if (unanswered.lookBefore(db, prompter, Title, "The party's account", request, same) ==
        Unanswered::Earlier::CannotTell)
        return AccountSaved::refused(Box::None);
    if (same)
        return *same;
    AccountSaved result;
    result.saved = true;
    result.name = name;
    result.focus = Box::Number;
    bool known = true;
    try {
        WriteTransaction transaction(db);
        const QVariant amount = db.value("select Amt from topay where accno=?", {accno});
        // A missing row gives an invalid value: nothing is written, and the Add box is suggested
        // after the transaction ends.
        known = amount.isValid();
        if (known) {
            db.run("update topay set Name=? where accno=?", {name, accno});
            result.balance = amount.toDouble();
            // Nothing paid or received leaves the amount as its entries made it.
            if (paid > 0 || received > 0)
                result.balance = post(db, accno, name, entry, paid, received);
            transaction.commit();
        }
    } catch (const SqlError& error) {
        // The failure text is built by unanswered from the request, so a retry can be matched
        // against it.
        prompter.message(unanswered.failure("The party's account", db, error, result, request),
                         Title, Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return AccountSaved::refused(Box::None);
    }
    if (!known) {
        prompter.inform("Party Not found.", "Not found");
        return AccountSaved::refused(Box::Add);
    }
    return result;
}

// Each side writes its own table row, a cash book entry and a PartyDet entry: paid is a credit,
// received a debit. The serials are taken in that order, so a received entry's sno follows the
// paid one's. Paying 100 writes a CashPaid row, a cash entry of 100 paid out and a PartyDet credit
// of 100. The result is the balance settleAdded reports.
double PartyAccounts::post(const Database& db, long long accno, const QString& name,
                           const Entry& entry, double paid, double received) const {
    const QDate today = session.clock().today();
    const QString day = today.toString(Qt::ISODate);
    const QString number = QString::number(accno);
    const SerialNumbers serials(db);
    const CashBook cash(db);
    if (paid > 0) {
        db.run("insert into CashPaid (dat, Accno, Name, Amount, cardno) values (?, ?, ?, ?, 0)",
               {day, accno, name, paid});
        cash.postCash(CashKind::PaidOut, 0, "Cash Paid to party No :" + number + "  " + name, 0,
                      paid, today);
        db.run(PartyEntryInsert,
               {day, serials.nextPartyDetSno(accno), accno,
                AccountPostingRows::entryDetail(entry.detail, "Amount Paid"), 0, paid});
    }
    if (received > 0) {
        db.run("insert into PartyLoan (dat, Accno, Name, Amount) values (?, ?, ?, ?)",
               {day, accno, name, received});
        cash.postCash(CashKind::ReceivedOnAccount, 0,
                      "Cash Received from party No :" + number + "  " + name, received, 0, today);
        db.run(PartyEntryInsert,
               {day, serials.nextPartyDetSno(accno), accno,
                AccountPostingRows::entryDetail(entry.detail, "Amount Received"), received, 0});
    }
    return PartyPosting(db, accno, name, today).settleAdded();
}
