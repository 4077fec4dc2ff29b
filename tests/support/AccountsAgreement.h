#pragma once

#include "data/Database.h"

#include <QStringList>
#include <cmath>

// What must agree between an account's tables after any posting, each disagreement named with
// its two figures: a customer's balance, its last entry's running balance, its latest day row's
// Net (itself Op + Sale - Return + Loan - Cash) and its balance sheet row; a party's amount
// owed, its last entry's running balance, its latest `PartyNet` row and its `liab` row; cash in
// hand's last balance and the sum of its movements. Empty when all agree.
namespace AccountsAgreement {

inline void compare(QStringList& found, const QString& what, double stated, double counted) {
    if (std::fabs(stated - counted) >= 0.005)
        found << QString("%1: %2 against %3")
                     .arg(what)
                     .arg(stated, 0, 'f', 2)
                     .arg(counted, 0, 'f', 2);
}

inline QStringList customer(const Database& db, long long accno) {
    QStringList found;
    const QString place = QString("customer %1 ").arg(accno);
    const double balance =
        db.value("select Balance from customer where accno=?", {accno}).toDouble();
    const double ledger = db.value("select Bal from AccDet where accno=? order by nbr desc, rowid "
                                   "desc limit 1",
                                   {accno})
                              .toDouble();
    compare(found, place + "balance = its ledger", balance, ledger);
    const auto day = db.firstRow(
        "select coalesce(Net,0), coalesce(Op,0) + coalesce(Sale,0) - coalesce(Return,0) + "
        "coalesce(Loan,0) - coalesce(Cash,0) from custNet where Accno=? order by Dat desc, "
        "rowid desc limit 1",
        {accno});
    if (day || balance != 0) {
        compare(found, place + "day summary's Net = its balance", day ? day->at(0).toDouble() : 0.0,
                balance);
        if (day)
            compare(found, place + "day summary's Net = its totals", day->at(0).toDouble(),
                    day->at(1).toDouble());
    }
    compare(found, place + "assets row = its balance",
            db.value("select coalesce(sum(Amount),0) from assets where Code=?",
                     {QString::number(accno)})
                .toDouble(),
            balance);
    return found;
}

inline QStringList party(const Database& db, long long accno) {
    QStringList found;
    const QString place = QString("party %1 ").arg(accno);
    const double owed = db.value("select Amt from topay where accno=?", {accno}).toDouble();
    const double ledger = db.value("select Bal from PartyDet where accno=? order by sno desc, "
                                   "rowid desc limit 1",
                                   {accno})
                              .toDouble();
    compare(found, place + "amount = its ledger", owed, ledger);
    const auto day = db.firstRow("select coalesce(Amount,0) from PartyNet where Accno=? order by "
                                 "dat desc, rowid desc limit 1",
                                 {accno});
    if (day || owed != 0)
        compare(found, place + "day row = its amount", day ? day->at(0).toDouble() : 0.0, owed);
    compare(
        found, place + "liab row = its amount",
        db.value("select coalesce(sum(Amount),0) from Liab where Code=?", {QString::number(accno)})
            .toDouble(),
        owed);
    return found;
}

inline QStringList cashBook(const Database& db) {
    QStringList found;
    compare(found, "cash in hand = its movements",
            db.value("select coalesce((select Bal from CashinHand order by SNO desc, rowid desc "
                     "limit 1), 0)")
                .toDouble(),
            db.value("select coalesce(sum(coalesce(INC,0) - coalesce(Out,0)), 0) from CashinHand")
                .toDouble());
    return found;
}

// Every customer above the counter sales, every party and the cash book.
inline QStringList everyAccount(const Database& db) {
    QStringList found = cashBook(db);
    for (const QVariantList& row :
         db.rows("select accno from customer where accno>3 order by accno"))
        found << customer(db, row.value(0).toLongLong());
    for (const QVariantList& row : db.rows("select accno from topay order by accno"))
        found << party(db, row.value(0).toLongLong());
    return found;
}

} // namespace AccountsAgreement
