/*
 * Loads, finds and saves customer accounts for credit and debt. load and find turn rows of the
 * customer table into AccountRow values through customerRow. save first checks the typed boxes and
 * refuses money on counter accounts. It then looks for an earlier save whose answer was lost. Only
 * after that, inside one WriteTransaction, does it rename the customer and, above the counter
 * accounts, post the loan and the receipt through CustomerPosting, taking the settled balance as
 * the result. commit runs only after every step succeeds, and an SqlError is reported through the
 * prompter together with the request text.
 */
#include "accounts/CustomerAccounts.h"

#include "accounts/AccountPostingRows.h"
#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/CustomerPosting.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QStringList>

namespace {

// Reads positions 0 to 3 as accno, Name, Address and Balance. Both load and find select these
// columns in this order, so the two queries and this mapping must change together.
AccountRow customerRow(const QVariantList& row) {
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toDouble()};
}

} // namespace

// Balances are summed while the rows are read, so the total always matches the rows returned. An
// empty table gives no rows and a total of 0.
AccountList CustomerAccounts::load() const {
    const Database db(session);
    QList<AccountRow> rows;
    double total = 0;
    for (const QVariantList& row :
         db.rows("select accno, Name, Address, Balance from customer order by rowid")) {
        rows.append(customerRow(row));
        total += rows.last().balance;
    }
    return {rows, total};
}

// The typed text is bound twice: once as a number for accno and once as the starts-with pattern
// from LikePattern, which comes with the escape clause appended to the SQL.
QList<AccountRow> CustomerAccounts::find(const QString& typed) const {
    const Database db(session);
    QList<AccountRow> found;
    // A name finds no number: its number is 0, as the panel has always read it.
    for (const QVariantList& row :
         db.rows(QString("select accno, Name, Address, Balance from customer where accno=? or "
                         "Name like ?") +
                     LikePattern::Escape + " order by Name, accno",
                 {AccountPostingRows::accountNumber(typed), LikePattern::startingWith(typed)}))
        found.append(customerRow(row));
    return found;
}

// The number is inserted with arg. save shows this text when money is typed for accounts 1 to
// LastCounterAccount.
QString CustomerAccounts::counterAccountRefusal(long long accno) {
    return QString("Account %1 is a counter account: it keeps no money received or lent, so "
                   "nothing was saved. Type the money on the customer's own account.")
        .arg(accno);
}

// Checks run in a fixed order: the required boxes, then Received, then Credit. The first refusal
// stops the save and names the box to focus, and numbers are read only after all three checks
// pass.
AccountSaved CustomerAccounts::save(const Entry& entry) {
    Prompter& prompter = session.prompter();
    using Box = AccountSaved::Box;
    if (!AccountPostingRows::boxesFilled(entry.number, entry.name, entry.amount, prompter))
        return AccountSaved::refused(Box::Number);
    // Money received or lent is never below nothing: a sign is refused, not read as 0.
    if (!NumberRule(NumberRule::Kind::Money, "Received").check(entry.received, prompter))
        return AccountSaved::refused(Box::FirstMoney);
    if (!NumberRule(NumberRule::Kind::Money, "Credit").check(entry.credit, prompter))
        return AccountSaved::refused(Box::SecondMoney);
    const long long accno = AccountPostingRows::accountNumber(entry.number);
    const QString name = AccountPostingRows::cleanName(entry.name);
    const double received = TypedNumber::valueOf(entry.received);
    const double credit = TypedNumber::valueOf(entry.credit);
    // A counter account saved with no money is only renamed. With money, focus goes to Received
    // when it is above 0 and to Credit otherwise. Example: accno 2 with received 0 and credit 50
    // is refused with SecondMoney.
    if (accno >= 1 && accno <= LastCounterAccount && (received > 0 || credit > 0)) {
        prompter.inform(counterAccountRefusal(accno), Title, Prompter::Icon::Warning);
        return AccountSaved::refused(received > 0 ? Box::FirstMoney : Box::SecondMoney);
    }

    const Database db(session);
    // The request key joins the number, the cleaned name and both amounts with '|'. Example: accno
    // 12, name Ali, received 100 and credit 0 give "12|Ali|100|0", so an identical retry produces
    // the same key.
    const QString request = QStringList{QString::number(accno), name, QString::number(received),
                                        QString::number(credit)}
                                .join('|');
    // Checked before the transaction opens, so a save that was already done is returned as it
    // stands instead of being posted a second time.
    if (const std::optional<AccountSaved> earlier = earlierSave(db, request))
        return *earlier;
    AccountSaved result;
    result.saved = true;
    result.name = name;
    result.focus = Box::Number;
    // Starts true so that an SqlError thrown before the lookup is reported as a failure, not as
    // "not found".
    bool known = true;
    try {
        WriteTransaction transaction(db);
        // The balance is read inside the transaction, so the existence check and the writes happen
        // under the same lock. An invalid value means there is no customer row.
        const QVariant balance = db.value("select Balance from customer where accno=?", {accno});
        known = balance.isValid();
        if (known) {
            db.run("update customer set Name=? where accno=?", {name, accno});
            result.balance = balance.toDouble();
            // Counter accounts keep the stored balance. Other accounts take the balance that post
            // returns after writing their entries.
            if (accno > LastCounterAccount)
                result.balance = post(accno, name, entry.detail, received, credit);
            // Commit happens only in the known branch, so an unknown number writes nothing.
            transaction.commit();
        }
    } catch (const SqlError& error) {
        // The request and the intended result are handed to unanswered together with the error,
        // and unanswered builds the message text. The next save's earlierSave looks for that same
        // request.
        prompter.message(unanswered.failure("The customer's account", db, error, result, request),
                         Title, Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return AccountSaved::refused(Box::None);
    }
    // Checked after the try block, once the transaction object has been destroyed.
    if (!known) {
        prompter.inform("Customer Not found.", "Not found");
        return AccountSaved::refused(Box::Number);
    }
    return result;
}

// lookBefore fills same when it finds the earlier request saved. When the server cannot tell, the
// save is refused with no box to focus, rather than risking a second posting.
std::optional<AccountSaved> CustomerAccounts::earlierSave(const Database& db,
                                                          const QString& request) {
    std::optional<AccountSaved> same;
    if (unanswered.lookBefore(db, session.prompter(), Title, "The customer's account", request,
                              same) == Unanswered::Earlier::CannotTell)
        return AccountSaved::refused(AccountSaved::Box::None);
    return same;
}

// All entries go through one CustomerPosting dated by the session clock. settle receives the
// amounts and whether any money moved, and its return value becomes the account's new balance.
double CustomerAccounts::post(long long accno, const QString& name, const QString& detail,
                              double received, double credit) const {
    const CustomerPosting posting(Database(session), accno, name, session.clock().today());
    const QString number = QString::number(accno);
    // The loan first: its entry comes before the receipt's.
    if (credit > 0)
        posting.lend(credit, "Cach Paid to AccNo :" + number + "  " + name,
                     AccountPostingRows::entryDetail(detail, "Amount Paid"));
    if (received > 0)
        posting.receive({received, 0, "Cash Received from AccNo :" + number + "  " + name,
                         AccountPostingRows::entryDetail(detail, "Amount Received")});
    return posting.settle({0, 0, credit, received}, received > 0 || credit > 0);
}
