/*
 * Checks ledger totals that must agree in any shop and returns one text per disagreement, empty
 * when all agree. It rebuilds the cash book's running balance, each customer's balance from its
 * ledger rows and from the Net of its latest day summary, and each party's amount owed from its
 * ledger. Amounts that differ by less than 0.005 count as equal.
 */
#pragma once

#include "data/Database.h"

#include <QMap>
#include <QStringList>
#include <cmath>

// Stands in for BooksCheck until it is merged (then this file goes): a few sums that must
// hold whatever was posted: the cash book, customers and their day summaries, parties.
inline QStringList standInBooks(const Database& db) {
    QStringList findings;
    // A half-cent tolerance absorbs floating-point drift from summing doubles.
    const auto differ = [](double a, double b) { return std::abs(a - b) >= 0.005; };
    // The cash book's running balance.
    double cash = 0;
    // Rows come in SNO order, with rowid breaking ties, so the running sum follows posting order;
    // for example INC 100 then Out 30 must show Bal 100 then 70.
    for (const QVariantList& row :
         db.rows("select SNO, INC, Out, Bal from CashinHand order by SNO, rowid")) {
        cash += row[1].toDouble() - row[2].toDouble();
        if (differ(row[3].toDouble(), cash)) {
            findings << QString("Cash book row %1: balance %2, its movements make %3")
                            .arg(row[0].toLongLong())
                            .arg(row[3].toDouble(), 0, 'f', 2)
                            .arg(cash, 0, 'f', 2);
            // Only the first broken row is reported, since every later balance would differ too.
            break;
        }
    }
    // Each customer's balance is its ledger's, and its last day summary's Net.
    QMap<long long, double> ledger;
    // A ledger row adds Curramt when positive, else Credit, and subtracts Debit; for example
    // Curramt 0, Credit 50 and Debit 20 add 30.
    for (const QVariantList& row :
         db.rows("select accno, Curramt, Credit, Debit from AccDet order by accno, nbr"))
        ledger[row[0].toLongLong()] +=
            (row[1].toDouble() > 0 ? row[1].toDouble() : row[2].toDouble()) - row[3].toDouble();
    QMap<long long, double> lastNet;
    for (const QVariantList& row : db.rows("select * from custNet order by Accno, Dat, rowid")) {
        // Columns are read by position: Net in the eighth must equal the third plus the fourth,
        // minus the fifth, plus the seventh, minus the sixth.
        const double net = row[2].toDouble() + row[3].toDouble() - row[4].toDouble() +
                           row[6].toDouble() - row[5].toDouble();
        if (differ(net, row[7].toDouble()))
            findings << QString("Day summary of customer %1 on %2: Net %3, its figures make %4")
                            .arg(row[0].toLongLong())
                            .arg(row[1].toString())
                            .arg(row[7].toDouble(), 0, 'f', 2)
                            .arg(net, 0, 'f', 2);
        // Rows come by date, so the map ends holding each customer's latest Net.
        lastNet[row[0].toLongLong()] = row[7].toDouble();
    }
    // Account numbers 3 and below are skipped, a null Balance reads as 0, and a customer with no
    // ledger rows is held to 0.
    for (const QVariantList& row : db.rows(
             "select accno, coalesce(Balance, 0) from customer where accno > 3 order by accno")) {
        const long long accno = row[0].toLongLong();
        if (differ(row[1].toDouble(), ledger.value(accno)))
            findings << QString("Customer %1: balance %2, its ledger makes %3")
                            .arg(accno)
                            .arg(row[1].toDouble(), 0, 'f', 2)
                            .arg(ledger.value(accno), 0, 'f', 2);
        // Only customers with a day summary are held to its Net.
        if (lastNet.contains(accno) && differ(row[1].toDouble(), lastNet.value(accno)))
            findings << QString("Customer %1: balance %2, its last day summary's Net %3")
                            .arg(accno)
                            .arg(row[1].toDouble(), 0, 'f', 2)
                            .arg(lastNet.value(accno), 0, 'f', 2);
    }
    // Each party's amount owed is its ledger's.
    QMap<long long, double> parties;
    // For parties the fallback for a non-positive Curramt is Debit, and credit is subtracted, the
    // reverse of customers.
    for (const QVariantList& row :
         db.rows("select accno, Curramt, Debit, credit from PartyDet order by accno, sno"))
        parties[row[0].toLongLong()] +=
            (row[1].toDouble() > 0 ? row[1].toDouble() : row[2].toDouble()) - row[3].toDouble();
    for (const QVariantList& row :
         db.rows("select accno, coalesce(Amt, 0) from topay order by accno")) {
        const long long accno = row[0].toLongLong();
        if (differ(row[1].toDouble(), parties.value(accno)))
            findings << QString("Party %1: owed %2, its ledger makes %3")
                            .arg(accno)
                            .arg(row[1].toDouble(), 0, 'f', 2)
                            .arg(parties.value(accno), 0, 'f', 2);
    }
    return findings;
}
