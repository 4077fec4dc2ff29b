/*
 * Tests the cash book's postings, its running balances and the serial numbers handed to new rows.
 * CashRow holds one CashinHand row, cashRows reads them all in serial order, and
 * verifyBalancesAsFullRecompute walks them with a running carry, demanding that each stored Bal
 * equal the sum of every INC minus Out so far. The tests post through CashBook::postCash or change
 * rows with plain SQL and then call recalcCashBalance from a given serial, before comparing
 * against that full walk. One test runs two workstations in threads on a shared data file to show
 * that serials and account line numbers never collide.
 */
#include "TestWorkstation.h"

#include "books/CashBook.h"
#include "data/SerialNumbers.h"
#include "data/WriteTransaction.h"

#include <QRandomGenerator>
#include <QTest>
#include <thread>

namespace {

struct CashRow {
    qlonglong sno;
    double in;
    double out;
    double bal;
};

QList<CashRow> cashRows(const Database& db) {
    QList<CashRow> rows;
    // rowid breaks ties between equal serials so the order is fixed.
    QSqlQuery query = db.run("select SNO, INC, Out, Bal from CashinHand order by SNO, rowid");
    while (query.next())
        rows.append({query.value(0).toLongLong(), query.value(1).toDouble(),
                     query.value(2).toDouble(), query.value(3).toDouble()});
    return rows;
}

// The balances a full recompute from the first row must give.
void verifyBalancesAsFullRecompute(const Database& db) {
    // For rows (in 100, out 0) and (in 50, out 30) the carry is 100 then 120, which each Bal must
    // equal.
    double carry = 0;
    for (const CashRow& row : cashRows(db)) {
        carry = carry + row.in - row.out;
        QCOMPARE(row.bal, carry);
    }
}

// Stored in CashinHand as "2024-05-09", as the fields test checks.
const QDate Today(2024, 5, 9);

} // namespace

class CashBookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every paisa reaches the cash book as given, halves too; only a movement of nothing
    // (or a double's leftover of a difference of equal amounts) posts no row.
    void everyPaisaIsPosted_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<bool>("posted");
        QTest::newRow("0.4 in") << 0.4 << 0.0 << true;
        QTest::newRow("0.5 in") << 0.5 << 0.0 << true;
        QTest::newRow("0.01 in") << 0.01 << 0.0 << true;
        QTest::newRow("2.5 in stays 2.5") << 2.5 << 0.0 << true;
        QTest::newRow("1.5 in") << 1.5 << 0.0 << true;
        QTest::newRow("0.5 out") << 0.0 << 0.5 << true;
        // A negative amount in is still a movement and is posted.
        QTest::newRow("-0.5 in") << -0.5 << 0.0 << true;
        QTest::newRow("0.01 out") << 0.0 << 0.01 << true;
        QTest::newRow("nothing") << 0.0 << 0.0 << false;
        // This leftover is a tiny nonzero double, yet no row is expected, so postCash must treat
        // such a remainder as nothing.
        QTest::newRow("a leftover of equal amounts") << (0.1 + 0.2) - 0.3 << 0.0 << false;
    }

    void everyPaisaIsPosted() {
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(bool, posted);
        TestWorkstation ws;
        ws.createShop();
        const CashBook cash(ws.db());
        // The arguments are Loc, Inv_Card, Detail, in, out and date; the result says whether a row
        // was written.
        QCOMPARE(cash.postCash(1, 7, "Invoice No : 7", in, out, Today), posted);
        const QList<CashRow> rows = cashRows(ws.db());
        QCOMPARE(rows.size(), posted ? 1 : 0);
        if (posted) {
            // The first posting gets serial 1 and keeps the amounts as given.
            QCOMPARE(rows[0].sno, 1);
            QCOMPARE(rows[0].in, in);
            QCOMPARE(rows[0].out, out);
            // With no earlier row the carry is 0, so Bal is in minus out.
            QCOMPARE(rows[0].bal, in - out);
        }
    }

    void postingKeepsItsFields() {
        TestWorkstation ws;
        ws.createShop();
        const CashBook cash(ws.db());
        // The apostrophes in Detail must come back unchanged.
        QVERIFY(cash.postCash(4, 0, "Cash Received from AccNo : 12 (O'Brien's)", 250.75, 0, Today));
        QVERIFY(cash.postCash(3, 15, "Cash Paid in Card No :15", 0, 100.25, Today));
        QSqlQuery query = ws.db().run(
            "select SNO, Loc, Detail, Inv_Card, dat, INC, Out, Bal from CashinHand order by SNO");
        QVERIFY(query.next());
        QCOMPARE(query.value(2).toString(), QString("Cash Received from AccNo : 12 (O'Brien's)"));
        QCOMPARE(query.value(4).toString(), QString("2024-05-09"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
        QCOMPARE(query.value(1).toInt(), 3);
        QCOMPARE(query.value(3).toInt(), 15);
        // 250.75 received and then 100.25 paid leaves 150.5, which lastBalance must also report.
        QCOMPARE(query.value(7).toDouble(), 150.5);
        QCOMPARE(CashBook(ws.db()).lastBalance(), 150.5);
    }

    // Postings, corrections and deletions in any mix leave the balances that a full
    // recompute gives, when changers recompute from the first row they touched.
    void incrementalBalancesEqualAFullRecompute() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        const CashBook cash(db);
        // A fixed seed makes the 400 steps the same on every run.
        QRandomGenerator random(20241213);
        // Amounts from 0 to 999.99 in hundredths.
        auto amount = [&] { return random.bounded(100000) / 100.0; };
        for (int step = 0; step < 400; ++step) {
            const int action = random.bounded(10);
            const qlonglong last = db.value("select max(SNO) from CashinHand").toLongLong();
            // Six actions in ten post; corrections and deletions wait until there are at least 3
            // rows.
            if (action < 6 || last < 3) {
                cash.postCash(1 + random.bounded(6), step, "posting", amount(), amount() / 3,
                              Today);
            } else if (action < 8) {
                // A serial from 1 to last; one already deleted makes the update touch no row, and
                // the recompute must still leave correct balances.
                const qlonglong sno = 1 + random.bounded(last);
                db.run("update CashinHand set INC=?, Out=? where SNO=?",
                       {amount(), amount() / 2, sno});
                cash.recalcCashBalance(sno);
            } else {
                const qlonglong sno = 1 + random.bounded(last);
                db.run("delete from CashinHand where SNO=?", {sno});
                cash.recalcCashBalance(sno);
            }
        }
        verifyBalancesAsFullRecompute(db);
    }

    void recomputeRepairsStaleBalancesFromTheGivenRow() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        const CashBook cash(db);
        for (int i = 1; i <= 5; ++i)
            cash.postCash(1, i, "sale", 100 * i, 0, Today);
        // Every balance is spoiled so the recompute has to rewrite each of them.
        db.run("update CashinHand set Bal=-1");
        // Null INC and Out must add nothing: after 100+200+300+400+500 the sixth balance stays
        // 1500.
        db.run("insert into CashinHand (SNO, Loc, INC, Out) values (6, 0, null, null)");
        cash.recalcCashBalance(); // from the first row
        verifyBalancesAsFullRecompute(db);
        db.run("update CashinHand set Bal=999 where SNO>=4");
        // Rows 1 to 3 are still right, so starting at 4 from their carry repairs the rest.
        cash.recalcCashBalance(4);
        verifyBalancesAsFullRecompute(db);
    }

    void twoWorkstationsNeverShareASerial() {
        TestWorkstation owner;
        owner.createShop();
        const QString path = owner.dataFile();
        constexpr int PerWorkstation = 150;
        // Each thread has its own workstation joined to the owner's data file.
        auto counter = [&](const QString& name) {
            TestWorkstation ws(name);
            ws.joinShop(path);
            const Database db = ws.db();
            for (int i = 0; i < PerWorkstation; ++i) {
                // An account line and a cash row taken together, as a payment does.
                WriteTransaction transaction(db);
                // The number is taken inside the write transaction, together with the insert that
                // uses it.
                const qlonglong nbr = SerialNumbers(db).nextAccDetNbr(12);
                db.run("insert into AccDet (accno, nbr, Debit) values (12, ?, 10)", {nbr});
                CashBook(db).postCash(4, 0, name, 10, 0, Today);
                transaction.commit();
            }
        };
        // The thread names become Detail, hence exactly 2 distinct Details.
        std::thread first(counter, "COUNTER-1");
        std::thread second(counter, "COUNTER-2");
        first.join();
        second.join();

        const Database db = owner.db();
        // 300 distinct serials with a maximum of 300 means serials 1 to 300, with no gap and no
        // duplicate.
        QCOMPARE(db.value("select count(distinct SNO) from CashinHand").toInt(),
                 2 * PerWorkstation);
        QCOMPARE(db.value("select max(SNO) from CashinHand").toInt(), 2 * PerWorkstation);
        QCOMPARE(db.value("select count(distinct nbr) from AccDet where accno=12").toInt(),
                 2 * PerWorkstation);
        QCOMPARE(db.value("select count(distinct Detail) from CashinHand").toInt(), 2);
        verifyBalancesAsFullRecompute(db);
    }

    // Each next number is the maximum so far plus 1, or 1 on an empty table, counted per account
    // where an account is given.
    void serialNumbers() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        const SerialNumbers serials(db);
        QCOMPARE(serials.nextCashSno(), 1);
        QCOMPARE(serials.nextAccDetNbr(5), 1);
        QCOMPARE(serials.nextNumber("invpar", "invno"), 1);
        db.run("insert into AccDet (accno, nbr) values (5, 3), (5, 9), (6, 40)");
        db.run("insert into PartyDet (accno, sno) values (5, 2)");
        // Account 5 holds 3 and 9, so 10; account 6's 40 is not counted.
        QCOMPARE(serials.nextAccDetNbr(5), 10);
        QCOMPARE(serials.nextPartyDetSno(5), 3);
        // Account 6 has no party lines, so 1.
        QCOMPARE(serials.nextPartyDetSno(6), 1);
        QCOMPARE(serials.nextNumberWhere("AccDet", "nbr", "accno=?", {6}), 41);
        // A condition naming an unknown column gives 0.
        QCOMPARE(serials.nextNumberWhere("AccDet", "nbr", "no_such_column=?", {6}), 0);
    }
};

QTEST_GUILESS_MAIN(CashBookTest)
#include "tst_cashbook.moc"
