#include "accounts/AccountEntryCorrection.h"

#include "accounts/CustomerAccounts.h"
#include "accounts/PartyAccounts.h"

#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/AccountBalances.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

bool AccountEntryCorrection::accepts(long long accno) const {
    return side == Side::Customer ? CustomerAccounts::hasEntries(accno)
                                  : PartyAccounts::hasEntries(accno);
}

QString AccountEntryCorrection::heading(long long accno, const QString& name) const {
    return (side == Side::Customer ? "Customer No : " : "Party Coed : ") + QString::number(accno) +
           "     Name : " + name;
}

QList<AccountEntry> AccountEntryCorrection::entries(long long accno) const {
    const QString sql =
        side == Side::Customer
            ? "select nbr, Dat, Detail, CurrAmt, Credit, Debit, Bal from AccDet where accno=? "
              "order by nbr, rowid"
            : "select sno, Dat, Detail, CurrAmt, Credit, Debit, Bal from PartyDet where accno=? "
              "order by sno, rowid";
    QList<AccountEntry> found;
    for (const QVariantList& row : Database(session).rows(sql, {accno}))
        found.append({row.value(0).toLongLong(), IsoDateText::parse(row.value(1).toString()).date,
                      row.value(2).toString(), row.value(3).toDouble(), row.value(4).toDouble(),
                      row.value(5).toDouble(), row.value(6).toDouble()});
    return found;
}

bool AccountEntryCorrection::refusedNumber(const QString& typed, const QString& box) const {
    return !NumberRule(NumberRule::Kind::SignedMoney, box).check(typed, session.prompter());
}

void AccountEntryCorrection::failed(const Database& db, const SqlError& error) const {
    session.prompter().message(FailureCause::notSaved("The correction of the entry", db, error),
                               CustomerAccounts::Title, Prompter::Icon::Critical,
                               Prompter::Buttons::Ok);
}

bool AccountEntryCorrection::save(long long accno, long long number, const QString& credit,
                                  const QString& debit) const {
    if (refusedNumber(credit, "Credit") || refusedNumber(debit, "Debit"))
        return false;
    const double creditValue = TypedNumber::valueOf(credit);
    const double debitValue = TypedNumber::valueOf(debit);
    if (creditValue <= 0 && debitValue <= 0) {
        session.prompter().inform("Fill the box please", "Empty Box");
        return false;
    }
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        if (side == Side::Customer) {
            db.run("update AccDet set Credit=?, Debit=? where accno=? and nbr=?",
                   {creditValue, debitValue, accno, number});
            AccountBalances(db).recalcCustomerAccount(accno);
        } else {
            db.run("update PartyDet set credit=?, Debit=? where accno=? and sno=?",
                   {creditValue, debitValue, accno, number});
            AccountBalances(db).recalcPartyAccount(accno);
        }
        transaction.commit();
    } catch (const SqlError& error) {
        failed(db, error);
        return false;
    }
    return true;
}

bool AccountEntryCorrection::remove(long long accno, long long number) const {
    if (!session.prompter().askYesNo("Are you sure to delete the entry?", "Delete",
                                     Prompter::Icon::Warning, Prompter::Answer::No))
        return false;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        if (side == Side::Customer) {
            db.run("delete from AccDet where accno=? and nbr=?", {accno, number});
            AccountBalances(db).recalcCustomerAccount(accno);
        } else {
            db.run("delete from PartyDet where accno=? and sno=?", {accno, number});
            AccountBalances(db).recalcPartyAccount(accno);
        }
        transaction.commit();
    } catch (const SqlError& error) {
        failed(db, error);
        return false;
    }
    return true;
}
