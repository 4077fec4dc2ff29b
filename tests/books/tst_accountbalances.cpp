/*
 * Tests the running balances that AccountBalances writes for customer accounts (AccDet lines into
 * customer.Balance) and party accounts (PartyDet lines into topay.Amt), and the running totals
 * SalesmanTotals writes into salemansale. Each case builds a fresh shop, inserts rows by SQL, runs
 * a recompute and reads the stored columns back. Customer balances are rounded to cents and
 * salesman totals to whole numbers, halves away from zero; party balances are not rounded.
 * Recomputing from one line or day must leave what a whole recompute leaves.
 */
#include "TestWorkstation.h"

#include "books/AccountBalances.h"
#include "books/SalesmanTotals.h"

#include <QTest>

namespace {
// Reads the stored Bal of each of an account's lines; table and order are pasted into the SQL text
// and only accno is bound.
QList<double> balances(const Database& db, const QString& table, const QString& order, int accno) {
    QList<double> result;
    QSqlQuery query =
        db.run("select Bal from " + table + " where accno=? order by " + order, {accno});
    while (query.next())
        result << query.value(0).toDouble();
    return result;
}
} // namespace

class AccountBalancesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void customerAccount() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Name, Balance) values (7, 'O''Neil', 0), "
               "(8, 'Other', 55)");
        // nbr order, not insertion order; Curramt above 0 wins over Credit.
        db.run("insert into AccDet (accno, nbr, Curramt, Credit, Debit) values "
               "(7, 2, 100, 40, 30),"   // +70
               "(7, 1, 0, 50.005, 0),"  // +50.005 -> 50.01 (halves away from zero)
               "(7, 3, null, 10, 200)," // -190
               "(8, 1, 0, 99, 0)");
        // Account 8's lines get a marker balance so that any write to them shows in the check
        // below.
        db.run("update AccDet set Bal=12345 where accno=8");

        const double final = AccountBalances(db).recalcCustomerAccount(7);
        // Running sum in nbr order: 50.01, then 50.01 + 70 = 120.01, then 120.01 - 190 = -69.99.
        QCOMPARE(balances(db, "AccDet", "nbr", 7), (QList<double>{50.01, 120.01, -69.99}));
        QCOMPARE(final, -69.99);
        QCOMPARE(db.value("select Balance from customer where accno=7").toDouble(), -69.99);
        // Another account's lines and balance are not touched.
        QCOMPARE(db.value("select Bal from AccDet where accno=8").toDouble(), 12345.0);
        QCOMPARE(db.value("select Balance from customer where accno=8").toDouble(), 55.0);
    }

    void customerWithoutLinesOrRow() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Balance) values (3, 80)");
        // With no lines the stored balance of 80 is replaced by 0.
        QCOMPARE(AccountBalances(db).recalcCustomerAccount(3), 0.0);
        QCOMPARE(db.value("select Balance from customer where accno=3").toDouble(), 0.0);
        // Lines without a customer row are still recomputed.
        db.run("insert into AccDet (accno, nbr, Credit, Debit) values (44, 1, 10, 0)");
        // Account 44 has no customer row, yet its line's Bal is written and the sum returned.
        QCOMPARE(AccountBalances(db).recalcCustomerAccount(44), 10.0);
        QCOMPARE(balances(db, "AccDet", "nbr", 44), QList<double>{10.0});
    }

    void partyAccountIsNotRounded() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into topay (accno, Name, Amt) values (4, 'Party', 0)");
        db.run("insert into PartyDet (accno, sno, Curramt, Debit, credit) values "
               "(4, 1, 1000.125, 5, 0)," // Curramt wins: +1000.125
               "(4, 2, 0, 200.333, 0),"  // Debit: +200.333
               "(4, 3, 0, 0, 300)");     // credit: -300
        const double final = AccountBalances(db).recalcPartyAccount(4);
        const QList<double> bal = balances(db, "PartyDet", "sno", 4);
        QCOMPARE(bal.size(), 3);
        // Rounded to cents this would read 1000.13; the party balance keeps 1000.125.
        QCOMPARE(bal[0], 1000.125);
        QCOMPARE(bal[1], 1000.125 + 200.333);
        // 1000.125 + 200.333 - 300 = 900.458, written to topay.Amt as it stands.
        QCOMPARE(final, 1000.125 + 200.333 - 300);
        QCOMPARE(db.value("select Amt from topay where accno=4").toDouble(), final);
    }

    // Recomputing from a changed or added line gives what a whole recompute gives.
    void fromOneLineMatchesWholeAccount_data() {
        QTest::addColumn<QString>("change");  // run after a whole recompute
        QTest::addColumn<QString>("changed"); // picks the rowid to recompute from
        QTest::newRow("appended") << "insert into AccDet (accno, nbr, Curramt) values (7, 9, 12.5)"
                                  << "select max(rowid) from AccDet";
        QTest::newRow("middle edited") << "update AccDet set Debit=33.333 where nbr=2"
                                       << "select rowid from AccDet where accno=7 and nbr=2";
        QTest::newRow("first edited") << "update AccDet set Credit=7 where nbr is null"
                                      << "select rowid from AccDet where nbr is null";
        // The line before the first numbered one is the unnumbered line.
        QTest::newRow("first numbered edited") << "update AccDet set Curramt=0, Debit=3 where nbr=1"
                                               << "select rowid from AccDet where nbr=1";
        // Adds a line to account 8 and recomputes account 7 from its last line; account 8's lines
        // must not enter account 7's sums.
        QTest::newRow("another account's line first")
            << "insert into AccDet (accno, nbr, Credit) values (8, 1, 9)"
            << "select rowid from AccDet where accno=7 and nbr=3";
        // A second line with nbr 2, so the order within equal numbers must follow rowid.
        QTest::newRow("tie on nbr") << "insert into AccDet (accno, nbr, Credit) values (7, 2, 4)"
                                    << "select max(rowid) from AccDet";
        // Two statements, split on "; " below: the first line loses its stored balance before a
        // later line changes.
        QTest::newRow("balance never stored")
            << "update AccDet set Bal=null where nbr=1; update AccDet set Credit=1 where nbr=2"
            << "select rowid from AccDet where accno=7 and nbr=2";
    }

    void fromOneLineMatchesWholeAccount() {
        QFETCH(QString, change);
        QFETCH(QString, changed);
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Balance) values (7, 0)");
        // The unnumbered line sorts before nbr 1 because SQLite orders nulls first.
        db.run("insert into AccDet (accno, nbr, Curramt, Credit, Debit) values "
               "(7, null, 0, 5, 0), (7, 1, 100, 0, 0), (7, 2, 0, 20.005, 10), (7, 3, 0, 0, 1),"
               "(8, 2, 0, 500, 0)");
        const AccountBalances accounts(db);
        // A whole recompute first, so every line holds a stored Bal before the change.
        accounts.recalcCustomerAccount(7);
        for (const QString& statement : change.split("; "))
            db.run(statement);
        const double fromLine =
            accounts.recalcCustomerAccountFrom(7, db.value(changed).toLongLong());
        // Captured before the whole recompute rewrites the balances; "nbr, rowid" breaks ties
        // between equal numbers.
        const QList<double> incremental = balances(db, "AccDet", "nbr, rowid", 7);
        QCOMPARE(accounts.recalcCustomerAccount(7), fromLine);
        QCOMPARE(balances(db, "AccDet", "nbr, rowid", 7), incremental);
        QCOMPARE(db.value("select Balance from customer where accno=7").toDouble(), fromLine);
    }

    void salesmanTotals() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into salemansale (sid, dat, Sal, Total) values "
               "(2, '2024-05-09', 300.5, 0),"
               "(2, '2024-05-07', 100.5, 0),"
               "(2, '2024-05-08', 200.25, 0),"
               "(3, '2024-05-09', 999, 5)");
        // The returned text is the day's own sale rounded to a whole number (300.5 gives "301"),
        // not the running total.
        const auto today = SalesmanTotals(db).recalcSalesmanTotals(2, QDate(2024, 5, 9));
        QCOMPARE(today, std::optional<QString>("301"));
        QSqlQuery query = db.run("select Total from salemansale where sid=2 order by dat");
        QList<double> totals;
        while (query.next())
            totals << query.value(0).toDouble();
        // 100.5 -> 101; 101 + 200.25 -> 301; 301 + 300.5 -> 602 (halves away from zero)
        QCOMPARE(totals, (QList<double>{101, 301, 602}));
        // Salesman 3's rows are not touched.
        QCOMPARE(db.value("select Total from salemansale where sid=3").toDouble(), 5.0);
        // With no row for the asked day nothing is returned.
        QCOMPARE(SalesmanTotals(db).recalcSalesmanTotals(2, QDate(2024, 6, 1)), std::nullopt);

        // From a changed day onward gives what the whole list gives; a total never stored
        // before that day falls back to the whole list.
        const auto totalsOf = [&] {
            QSqlQuery q = db.run("select Total from salemansale where sid=2 order by dat");
            QList<double> list;
            while (q.next())
                list << q.value(0).toDouble();
            return list;
        };
        db.run("update salemansale set Sal=Sal+10 where sid=2 and dat='2024-05-08'");
        QCOMPARE(
            SalesmanTotals(db).recalcSalesmanTotalsFrom(2, QDate(2024, 5, 8), QDate(2024, 5, 8)),
            std::optional<QString>("210"));
        // 101; 101 + 210.25 = 311.25 gives 311; 311 + 300.5 = 611.5 gives 612.
        QCOMPARE(totalsOf(), (QList<double>{101, 311, 612}));
        // Clearing the day before leaves the recompute from 9 May no stored total to start from.
        db.run("update salemansale set Total=null where sid=2 and dat='2024-05-08'");
        db.run("update salemansale set Sal=Sal+1 where sid=2 and dat='2024-05-09'");
        SalesmanTotals(db).recalcSalesmanTotalsFrom(2, QDate(2024, 5, 9), QDate(2024, 5, 9));
        // After the whole-list fallback: 311 + 301.5 = 612.5 gives 613, and 8 May again holds 311.
        QCOMPARE(totalsOf(), (QList<double>{101, 311, 613}));
    }
};

QTEST_GUILESS_MAIN(AccountBalancesTest)
#include "tst_accountbalances.moc"
