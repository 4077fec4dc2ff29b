/*
 * Checks that the stock value kept in the StockValueTotal table stays equal to a sum worked out
 * afresh from the stock rows. itemsSum does that sum without the program's code, and keptTotal
 * reads the stored row. The tests compare the two after each kind of change, after a transaction
 * that is not committed, and after writes from a connection without the program's functions. They
 * also check the total after it is corrupted or its table and triggers are dropped, and that
 * DataFile::prepare remakes an older update trigger yet leaves the schema alone when the triggers
 * already match.
 */
#include "TestWorkstation.h"

#include "data/DataFile.h"
#include "data/RawConnection.h"
#include "data/StockValueTotal.h"
#include "data/WriteTransaction.h"

#include <QTest>
#include <sqlite3.h>

namespace {

// Packs and loose units at cost; a pack of no units counts as one unit.
double itemsSum(const Database& db) {
    double sum = 0;
    for (const QVariantList& item : db.rows("select Stock, strp, UNT, perpr, stax from stock")) {
        // A null UNT also reads as 0 here, so both null and 0 divide by one; strp 3 with UNT 10
        // adds 0.3 to the row's Stock.
        const long long units = item[2].toLongLong() == 0 ? 1 : item[2].toLongLong();
        // Null cost, tax or strp read as 0, so a null perpr with a stax still counts the stax
        // alone.
        sum += (item[3].toDouble() + item[4].toDouble()) *
               (item[0].toDouble() + item[1].toDouble() / units);
    }
    return sum;
}

double keptTotal(const Database& db) {
    return db.value("select Total from StockValueTotal").toDouble();
}

// Compared within 1e-9 rather than exactly, because floating sums over the same rows may round
// differently.
bool sameAmount(double a, double b) {
    return qAbs(a - b) < 1e-9;
}

void addItems(const Database& db) {
    // With these rows the sum is 23.175 (2.25 × 10.3) + 304.5 (101.5 × 3, UNT 0 read as 1) + 0.8
    // (0.1 × 8, null stax and UNT) − 18 (9 × −2) = 310.475. D's negative stock lowers it.
    const QList<QVariantList> items = {{"A", 10, 2.25, 0.0, 3, 10},
                                       {"B", 3, 100.0, 1.5, QVariant(), 0},
                                       {"C", 7, 0.1, QVariant(), 1, QVariant()},
                                       {"D", -2, 9.0, 0.0, 0, 1}};
    for (const QVariantList& item : items)
        db.run("insert into stock (Itemcode, itemname, Stock, perpr, stax, strp, UNT) "
               "values (?, ?, ?, ?, ?, ?, ?)",
               {item[0], item[0], item[1], item[2], item[3], item[4], item[5]});
}

} // namespace

class StockValueTotalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptTotalFollowsEveryChange() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addItems(db);
        // Keeps the next comparison from passing on two zeros.
        QVERIFY(itemsSum(db) > 0);
        QCOMPARE(keptTotal(db), itemsSum(db));
        // The steps touch each column of the sum, set it to null, set UNT to 0 and to null, and
        // change itemname, which is outside the sum. They end by deleting every row, where both
        // sides must be 0.
        const QStringList steps = {
            "update stock set Stock=-3 where Itemcode='A'",
            "update stock set Stock=4 where Itemcode='A'",
            "update stock set Stock=0 where Itemcode='B'",
            "update stock set perpr=17.35 where Itemcode='C'",
            "update stock set stax=0.5 where Itemcode='C'",
            "update stock set perpr=null where Itemcode='C'",
            "update stock set perpr=3.1 where Itemcode='C'",
            "update stock set strp=7 where Itemcode='A'",
            "update stock set UNT=0 where Itemcode='A'",
            "update stock set UNT=null where Itemcode='A'",
            "update stock set UNT=12, strp=null where Itemcode='B'",
            "update stock set itemname='X' where Itemcode='A'",
            "update stock set Stock=Stock+1",
            "delete from stock where Itemcode='A'",
            "delete from stock",
        };
        for (const QString& step : steps) {
            db.run(step);
            QVERIFY2(sameAmount(keptTotal(db), itemsSum(db)), qPrintable(step));
            // total() must give the same kept value, not a different reckoning.
            QCOMPARE(StockValueTotal::total(db), keptTotal(db));
        }
    }

    void undoneAndOutsideChangesAreFollowed() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addItems(db);
        const double before = keptTotal(db);
        {
            WriteTransaction transaction(db);
            db.run("update stock set Stock=Stock+50");
        }
        // No commit is called before the transaction leaves scope, and the kept total must come
        // back to its earlier value along with the stock rows.
        QCOMPARE(keptTotal(db), before);

        // A connection without the program's functions (repair, checks) moves it too; on a
        // server, where the functions live in the database, another counter's connection.
        const QString outside = "update stock set Stock=Stock+5, perpr=perpr*2";
        if (TestWorkstation::onServer()) {
            TestWorkstation other("COUNTER-2");
            other.joinShopOf(ws);
            other.db().run(outside);
        } else {
            RawConnection raw;
            // Opened without SQLITE_OPEN_CREATE, so a wrong path fails here instead of making an
            // empty file.
            QVERIFY(raw.open(ws.dataFile(), SQLITE_OPEN_READWRITE));
            QVERIFY(raw.exec(outside));
            raw.close();
        }
        QVERIFY(sameAmount(keptTotal(db), itemsSum(db)));
    }

    void totalIsTakenAfreshWhenItCannotBeTrusted() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addItems(db);
        const double sum = itemsSum(db);

        // A wrong stored total that recount must replace with the fresh sum, both in its return
        // value and in the table.
        db.run("update StockValueTotal set Total=12345");
        QCOMPARE(StockValueTotal::recount(db), sum);
        QCOMPARE(keptTotal(db), sum);

        // Preparing the file at start takes it afresh too.
        db.run("update StockValueTotal set Total=12345");
        DataFile::prepare(db);
        QCOMPARE(keptTotal(db), sum);

        // A file that never had the kept total gives the items' sum, and gets it when prepared.
        if (TestWorkstation::onServer()) {
            // The triggers go before the table so that no stock update is left writing to a table
            // that no longer exists.
            db.run("drop trigger StockValueOnChange on stock");
        } else {
            for (const char* name :
                 {"StockValueOnInsert", "StockValueOnUpdate", "StockValueOnDelete"})
                db.run(QString("drop trigger %1").arg(QLatin1String(name)));
        }
        db.run("drop table StockValueTotal");
        // With the table gone, total() must still give the items' sum.
        QCOMPARE(StockValueTotal::total(db), sum);
        DataFile::prepare(db);
        // This change after prepare shows the triggers were made again, not only the table.
        db.run("update stock set Stock=Stock+1");
        QVERIFY(sameAmount(StockValueTotal::total(db), itemsSum(db)));
    }

    // An older file's update trigger followed fewer columns: preparing the file makes it
    // again, and a file that already has ours keeps its schema as it is.
    void olderTriggersAreMadeAgainOnlyWhenTheyDiffer() {
        if (TestWorkstation::onServer())
            QSKIP("the server's trigger is made with create or replace");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addItems(db);
        db.run("drop trigger StockValueOnUpdate");
        // A trigger on fewer columns, without strp or UNT, whose body leaves the total as it is.
        db.run("CREATE TRIGGER StockValueOnUpdate AFTER UPDATE OF Stock, perpr, stax ON stock "
               "BEGIN UPDATE StockValueTotal SET Total=Total; END");
        DataFile::prepare(db);
        // strp is not in the older trigger's column list, so only the remade trigger keeps the sum
        // right.
        db.run("update stock set strp=9 where Itemcode='A'");
        QVERIFY(sameAmount(keptTotal(db), itemsSum(db)));

        // SQLite raises schema_version on any schema change, so an equal value shows the second
        // prepare made nothing again.
        const int schema = db.value("PRAGMA schema_version").toInt();
        DataFile::prepare(db);
        QCOMPARE(db.value("PRAGMA schema_version").toInt(), schema);
    }
};

QTEST_GUILESS_MAIN(StockValueTotalTest)
#include "tst_stockvaluetotal.moc"
