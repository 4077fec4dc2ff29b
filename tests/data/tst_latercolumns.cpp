// A shop made before the stock kept its opening loose units gains the column when a counter
// prepares it, on a data file and on a server alike, with its items as they were. A shop made
// when bills kept whole rupees keeps a bill's paise once prepared.
#include "TestWorkstation.h"

#include "data/DataFile.h"
#include "data/Database.h"

#include <QTest>

namespace {

bool hasOpeningLooseUnits(const Database& db) {
    if (db.isServer())
        return db.value("select count(*) from information_schema.columns where table_schema = "
                        "current_schema() and table_name = 'stock' and column_name = 'opstrp'")
                   .toInt() == 1;
    return db.value("select count(*) from pragma_table_info('stock') where name = 'opstrp'")
               .toInt() == 1;
}

} // namespace

class LaterColumnsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anOlderShopGainsTheOpeningLooseUnits() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run(
            "insert into stock (Itemcode, ItemName, Stock, opstock, strp) values (?, ?, ?, ?, ?)",
            {"P1", "PANADOL", 4, 3, 7});
        if (db.isServer())
            db.runAsWritten("alter table stock drop column opstrp");
        else
            db.run("alter table stock drop column opstrp");
        QVERIFY(!hasOpeningLooseUnits(db));

        DataFile::prepare(db);
        QVERIFY(hasOpeningLooseUnits(db));
        QCOMPARE(db.value("select opstock from stock where Itemcode = ?", {"P1"}).toInt(), 3);
        QVERIFY(db.value("select opstrp from stock where Itemcode = ?", {"P1"}).isNull());
        db.run("update stock set opstrp = ? where Itemcode = ?", {5, "P1"});

        // Prepared again, as every start does: nothing changes.
        DataFile::prepare(db);
        QCOMPARE(db.value("select opstrp from stock where Itemcode = ?", {"P1"}).toInt(), 5);
    }

    void anOlderShopsBillsKeepTheirPaise() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // The bill's columns as earlier versions made them: whole numbers.
        if (db.isServer()) {
            db.runAsWritten("alter table invpar alter column billtot type bigint");
            db.runAsWritten("alter table invpar alter column rec type bigint");
        } else {
            db.run("drop table invpar");
            db.run("create table invpar (invno INTEGER, dat DATE, Accno INTEGER, Name TEXT, "
                   "BillTot INTEGER, Rec INTEGER)");
        }
        db.run("insert into invpar (invno, Accno, BillTot, Rec) values (1, 7, 268, 200)");

        DataFile::prepare(db);
        db.run("insert into invpar (invno, Accno, BillTot, Rec) values (2, 7, ?, ?)",
               {268.5, 30.99});
        db.run("update invpar set Rec=Rec+? where invno=1", {0.25});
        QCOMPARE(db.value("select BillTot from invpar where invno=2").toDouble(), 268.5);
        QCOMPARE(db.value("select Rec from invpar where invno=2").toDouble(), 30.99);
        QCOMPARE(db.value("select BillTot from invpar where invno=1").toDouble(), 268.0);
        QCOMPARE(db.value("select Rec from invpar where invno=1").toDouble(), 200.25);

        // Prepared again, as every start does: nothing changes.
        DataFile::prepare(db);
        QCOMPARE(db.value("select sum(BillTot) from invpar").toDouble(), 536.5);
    }
};

QTEST_GUILESS_MAIN(LaterColumnsTest)
#include "tst_latercolumns.moc"
