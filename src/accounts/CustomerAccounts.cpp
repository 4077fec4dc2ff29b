#include "accounts/CustomerAccounts.h"

#include "accounts/AccountPostingRows.h"
#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/AccountBalances.h"
#include "data/CashBook.h"
#include "data/CustomerDaySummary.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

AccountRow customerRow(const QVariantList& row) {
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toDouble()};
}

} // namespace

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

AccountSaved CustomerAccounts::save(const Entry& entry) const {
    Prompter& prompter = session.prompter();
    using Box = AccountSaved::Box;
    if (!AccountPostingRows::boxesFilled(entry.number, entry.name, entry.amount, prompter))
        return AccountSaved::refused(Box::Number);
    if (!NumberRule(NumberRule::Kind::SignedMoney, "Received").check(entry.received, prompter))
        return AccountSaved::refused(Box::None);
    if (!NumberRule(NumberRule::Kind::Money, "Credit").check(entry.credit, prompter))
        return AccountSaved::refused(Box::None);
    const long long accno = AccountPostingRows::accountNumber(entry.number);
    const QString name = AccountPostingRows::cleanName(entry.name);
    // Only what was received or lent counts; less than nothing is nothing.
    const double received = std::max(0.0, TypedNumber::valueOf(entry.received));
    const double credit = std::max(0.0, TypedNumber::valueOf(entry.credit));

    const Database db(session);
    AccountSaved result;
    bool known = true;
    try {
        WriteTransaction transaction(db);
        const QVariant balance = db.value("select Balance from customer where accno=?", {accno});
        known = balance.isValid();
        if (known) {
            db.run("update customer set Name=? where accno=?", {name, accno});
            result.balance = balance.toDouble();
            if (accno > LastCounterAccount)
                result.balance = post(accno, name, entry.detail, received, credit);
            transaction.commit();
        }
    } catch (const SqlError& error) {
        prompter.message(FailureCause::notSaved("The customer's account", db, error), Title,
                         Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return AccountSaved::refused(Box::None);
    }
    if (!known) {
        prompter.inform("Customer Not found.", "Not found");
        return AccountSaved::refused(Box::Number);
    }
    result.saved = true;
    result.name = name;
    result.focus = Box::Number;
    return result;
}

double CustomerAccounts::post(long long accno, const QString& name, const QString& detail,
                              double received, double credit) const {
    const Database db(session);
    const QDate today = session.clock().today();
    const QString day = today.toString(Qt::ISODate);
    const QString number = QString::number(accno);
    const QString entry = "insert into AccDet (Dat, nbr, accno, invno, Curramt, Detail, Credit, "
                          "Debit) values (?, ?, ?, 0, 0, ?, ?, ?)";
    const SerialNumbers serials(db);
    const CashBook cash(db);
    // The loan first: its entry comes before the receipt's.
    if (credit > 0) {
        db.run("insert into Loan (dat, Accno, Name, Amount) values (?, ?, ?, ?)",
               {day, accno, name, credit});
        cash.postCash(3, 0, "Cach Paid to AccNo :" + number + "  " + name, 0, credit, today);
        db.run(entry, {day, serials.nextAccDetNbr(accno), accno,
                       AccountPostingRows::entryDetail(detail, "Amount Paid"), credit, 0});
    }
    if (received > 0) {
        db.run("insert into Cash (dat, Accno, Name, Amount, invno) values (?, ?, ?, ?, 0)",
               {day, accno, name, received});
        cash.postCash(4, 0, "Cash Received from AccNo :" + number + "  " + name, received, 0,
                      today);
        db.run(entry, {day, serials.nextAccDetNbr(accno), accno,
                       AccountPostingRows::entryDetail(detail, "Amount Received"), 0, received});
    }
    // The balance, the day summary and the balance sheet all take the account's own figure.
    const double balance = AccountBalances(db).recalcCustomerAccount(accno);
    CustomerDaySummary(db).post(accno, today, balance, {0, 0, credit, received});
    if (received > 0 || credit > 0)
        AccountPostingRows::keepBalanceSheetRow(db, "assets", accno, name + " (To Rec)", balance);
    return balance;
}
