// A shop made before the stock kept its opening loose units gains the column when a counter
// prepares it, on a data file and on a server alike, with its items as they were.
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
};

QTEST_GUILESS_MAIN(LaterColumnsTest)
#include "tst_latercolumns.moc"
