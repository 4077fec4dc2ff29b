// The stock recount: one item's packs and loose units rebuilt from its
// purchases, purchase returns, sales and sale returns.
#include "InvoiceShop.h"

#include "books/StockRecount.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlQuery>
#include <QTest>

namespace {

struct Row {
    QVariant stock;
    QVariant strp;
    QVariant untSale;
    QVariant unt;
    QVariant track;
};

Row rowOf(TestWorkstation& ws, const QString& code) {
    const std::optional<QVariantList> row = ws.db().firstRow(
        "select Stock, strp, UNTSale, UNT, Track from stock where Itemcode=? order by rowid",
        {code});
    if (!row)
        qFatal("No item %s", qPrintable(code));
    return {row->at(0), row->at(1), row->at(2), row->at(3), row->at(4)};
}

// An item as the stock entry leaves it: some packs, no loose units, tracked.
void addTrackedItem(TestWorkstation& ws, const QString& code, const QVariant& unt,
                    const QVariant& opstock, long long stock = 99) {
    ws.db().run("insert into stock (Itemcode, itemname, UNT, opstock, Stock, strp, UNTSale, Track) "
                "values (?, 'ITEM', ?, ?, ?, 0, 0, 1)",
                {code, unt, opstock, stock});
}

void addPurchase(TestWorkstation& ws, const QString& code, const QVariant& packs,
                 const QVariant& loose, const QVariant& unt, const QVariant& bonus = 0,
                 const char* table = "StCard") {
    ws.db().run(QString("insert into %1 (Nbr, sno, Itemcode, Stock, strp, UNT, Bonus) "
                        "values (1, 1, ?, ?, ?, ?, ?)")
                    .arg(table),
                {code, packs, loose, unt, bonus});
}

void addSale(TestWorkstation& ws, const QString& code, long long qty, long long ret,
             long long invno = 1) {
    ws.db().run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret) values (?, 1, ?, ?, ?)",
                {invno, code, qty, ret});
}

} // namespace

class StockRecountTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 20 + 34 − 25 + 5 = 34 units of 10.
    void purchasesSalesAndReturns() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "P1", 10, 2);
        addPurchase(ws, "P1", 3, 4, 10);
        addSale(ws, "P1", 25, 0, 1);
        addSale(ws, "P1", 0, 5, -1); // a return invoice
        QVERIFY(StockRecount(ws.session()).recount("P1"));
        const Row row = rowOf(ws, "P1");
        QCOMPARE(row.stock.toLongLong(), 3);
        QCOMPARE(row.strp.toLongLong(), 4);
        QCOMPARE(row.untSale.toLongLong(), 20);
        QCOMPARE(row.track.toLongLong(), 0);
        QCOMPARE(row.unt.toLongLong(), 10);
    }

    // Sold beyond the stock: −25 units of 10 are −2 packs and −5 loose.
    void soldBeyondTheStock() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "N1", 10, 0);
        addSale(ws, "N1", 25, 0);
        QVERIFY(StockRecount(ws.session()).recount("N1"));
        const Row row = rowOf(ws, "N1");
        QCOMPARE(row.stock.toLongLong(), -2);
        QCOMPARE(row.strp.toLongLong(), -5);
        QCOMPARE(row.untSale.toLongLong(), 25);
    }

    void packOfNoUnitsCountsAsOne_data() {
        QTest::addColumn<QVariant>("unt");
        QTest::newRow("0") << QVariant(0);
        QTest::newRow("empty") << QVariant();
        QTest::newRow("empty text") << QVariant("");
    }

    // `UNT` 0 or blank is recounted as 1 and keeps 1.
    void packOfNoUnitsCountsAsOne() {
        QFETCH(QVariant, unt);
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "U0", unt, 3);
        addPurchase(ws, "U0", 2, 1, 1);
        addSale(ws, "U0", 4, 0);
        QVERIFY(StockRecount(ws.session()).recount("U0"));
        const Row row = rowOf(ws, "U0");
        // 3 + 2 + 1 − 4
        QCOMPARE(row.stock.toLongLong(), 2);
        QCOMPARE(row.strp.toLongLong(), 0);
        QCOMPARE(row.unt.toLongLong(), 1);
        QCOMPARE(row.unt.typeId(), QMetaType::LongLong);
    }

    // A card line whose `UNT` is empty or 0 counts one unit to each of its packs, bought,
    // bonus and returned alike, as an item does.
    void cardLineOfNoUnitsCountsOnePerPack_data() {
        QTest::addColumn<QVariant>("unt");
        QTest::newRow("0") << QVariant(0);
        QTest::newRow("empty") << QVariant();
        QTest::newRow("empty text") << QVariant("");
    }
    void cardLineOfNoUnitsCountsOnePerPack() {
        QFETCH(QVariant, unt);
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "C0", 1, 0);
        addPurchase(ws, "C0", 12, 0, unt, 2);
        addPurchase(ws, "C0", 3, 0, unt, 1, "StockReturn");
        addSale(ws, "C0", 4, 0);
        QVERIFY(StockRecount(ws.session()).recount("C0"));
        // 12 + 2 − 3 − 1 − 4
        QCOMPARE(rowOf(ws, "C0").stock.toLongLong(), 6);
    }

    // Bonus packs count in units of their own row; purchase returns take theirs away.
    void bonusAndPurchaseReturns() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "B1", 12, 1);
        addPurchase(ws, "B1", 5, 0, 12, 1);
        addPurchase(ws, "B1", 1, 2, 12, 0, "StockReturn");
        addPurchase(ws, "B1", 0, 0, 12, 1, "StockReturn");
        StockRecount recount(ws.session());
        const StockRecount::Movements moved = recount.movementsOf("B1");
        QCOMPARE(moved.purchased, 60.0 - 14.0);
        QCOMPARE(moved.bonus, 0.0);
        QVERIFY(recount.recount("B1"));
        // 12 + 46 + 0 = 58 units: 4 packs and 10 loose.
        QCOMPARE(rowOf(ws, "B1").stock.toLongLong(), 4);
        QCOMPARE(rowOf(ws, "B1").strp.toLongLong(), 10);
    }

    void itemWithoutMovementsKeepsItsOpeningStock() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "O1", 10, 7, 55);
        ws.db().run("update stock set strp=3, UNTSale=9 where Itemcode='O1'");
        QVERIFY(StockRecount(ws.session()).recount("O1"));
        const Row row = rowOf(ws, "O1");
        QCOMPARE(row.stock.toLongLong(), 7);
        QCOMPARE(row.strp.toLongLong(), 0);
        QCOMPARE(row.untSale.toLongLong(), 0);
    }

    // An empty opening stock counts as none.
    void emptyOpeningStock() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "E1", 10, QVariant());
        addPurchase(ws, "E1", 1, 0, 10);
        QVERIFY(StockRecount(ws.session()).recount("E1"));
        QCOMPARE(rowOf(ws, "E1").stock.toLongLong(), 1);
    }

    // Added in SQL, the two sums of a purchase line with an empty loose count would empty the
    // whole total and the recount would lose every purchase of the item.
    void anEmptyLooseCountLosesNoPurchase() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "L1", 10, 0);
        addPurchase(ws, "L1", 4, QVariant(), 10);
        addPurchase(ws, "L1", 1, 5, 10);
        QVERIFY(StockRecount(ws.session()).recount("L1"));
        QCOMPARE(rowOf(ws, "L1").stock.toLongLong(), 5);
        QCOMPARE(rowOf(ws, "L1").strp.toLongLong(), 5);
    }

    // Codes compare without regard to case, as everywhere in the data file.
    void codesInEitherCase() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "abc1", 1, 0);
        addPurchase(ws, "ABC1", 8, 0, 1);
        addSale(ws, "Abc1", 3, 0);
        QVERIFY(StockRecount(ws.session()).recount("ABC1"));
        QCOMPARE(rowOf(ws, "abc1").stock.toLongLong(), 5);
    }

    // Two rows with one code (the data file does not forbid it): the first is the item, as
    // for the sale.
    void firstRowOfACode() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "D1", 1, 0, 11);
        addTrackedItem(ws, "D1", 1, 0, 22);
        addPurchase(ws, "D1", 4, 0, 1);
        QVERIFY(StockRecount(ws.session()).recount("D1"));
        QStringList stocks;
        for (const QVariantList& row :
             ws.db().rows("select Stock from stock where Itemcode='D1' order by rowid"))
            stocks << row.at(0).toString();
        QCOMPARE(stocks, (QStringList{"4", "22"}));
    }

    void unknownCode() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(!StockRecount(ws.session()).recount("NONE"));
        QVERIFY(!ws.db().inTransaction());
    }

    // The return save recounts inside its own transaction: the recount joins it, and what the
    // save rolls back takes the recount with it.
    void joinsTheCallersTransaction() {
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "T1", 10, 0, 99);
        addSale(ws, "T1", 0, 30);
        const Database db = ws.db();
        {
            WriteTransaction save(db);
            StockRecount recount(ws.session());
            QVERIFY(recount.recount("T1"));
            QVERIFY(db.inTransaction());
            QCOMPARE(rowOf(ws, "T1").stock.toLongLong(), 3);
        } // rolled back
        QCOMPARE(rowOf(ws, "T1").stock.toLongLong(), 99);
        {
            WriteTransaction save(db);
            QVERIFY(StockRecount(ws.session()).recount("T1"));
            save.commit();
        }
        QCOMPARE(rowOf(ws, "T1").stock.toLongLong(), 3);
        QCOMPARE(rowOf(ws, "T1").untSale.toLongLong(), -30);
    }

    // A failing statement throws and, on its own, leaves the row as it was.
    void aFailureWritesNothing_data() {
        QTest::addColumn<int>("statement");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }

    void aFailureWritesNothing() {
        QFETCH(int, statement);
        TestWorkstation ws;
        openShop(ws);
        addTrackedItem(ws, "F1", 10, 1, 99);
        ws.session().failStatementAfter(statement);
        QVERIFY_THROWS_EXCEPTION(SqlError, StockRecount(ws.session()).recount("F1"));
        ws.session().failStatementAfter(0);
        QCOMPARE(rowOf(ws, "F1").stock.toLongLong(), 99);
        QCOMPARE(rowOf(ws, "F1").track.toLongLong(), 1);
        QVERIFY(!ws.db().inTransaction());
    }

    // Each sum reads an index: the invoice lines' covers the sums, so no line is read.
    void sumsReadIndexes() {
        if (TestWorkstation::onServer())
            QSKIP("The plan read here is the file engine's");
        TestWorkstation ws;
        openShop(ws);
        QSqlQuery plan = ws.db().run("EXPLAIN QUERY PLAN " + StockRecount::movementsStatement(),
                                     {"A1", "A1", "A1"});
        QStringList steps;
        while (plan.next())
            steps << plan.value("detail").toString();
        const QString text = steps.join(" | ");
        QVERIFY2(text.contains("StCard USING INDEX ix_StCard_Itemcode"), qPrintable(text));
        QVERIFY2(text.contains("StockReturn USING INDEX ix_StockReturn_Itemcode"),
                 qPrintable(text));
        QVERIFY2(text.contains("invoice USING COVERING INDEX ix_invoice_Itemcode_Qty_Ret"),
                 qPrintable(text));
    }

    void arithmetic_data() {
        QTest::addColumn<double>("units");
        QTest::addColumn<long long>("perPack");
        QTest::addColumn<long long>("stock");
        QTest::addColumn<long long>("strp");
        QTest::newRow("34 of 10") << 34.0 << 10LL << 3LL << 4LL;
        QTest::newRow("-25 of 10") << -25.0 << 10LL << -2LL << -5LL;
        QTest::newRow("-5 of 10") << -5.0 << 10LL << 0LL << -5LL;
        QTest::newRow("30 of 10") << 30.0 << 10LL << 3LL << 0LL;
        QTest::newRow("halves to even first") << 12.5 << 10LL << 1LL << 2LL;
        QTest::newRow("13.5 to 14") << 13.5 << 10LL << 1LL << 4LL;
        QTest::newRow("pack of none") << 7.0 << 0LL << 7LL << 0LL;
    }

    void arithmetic() {
        QFETCH(double, units);
        QFETCH(long long, perPack);
        QFETCH(long long, stock);
        QFETCH(long long, strp);
        const StockArithmetic::Level level = StockArithmetic::split(units, perPack);
        QCOMPARE(level.stock, stock);
        QCOMPARE(level.strp, strp);
    }

    void count() {
        StockRecount::Movements moved;
        moved.purchased = 34;
        moved.sold = 25;
        moved.returned = 5;
        const StockRecount::Counted counted = StockRecount::count(moved, 10, {2, {}});
        QCOMPARE(counted.level, (StockArithmetic::Level{3, 4}));
        QCOMPARE(counted.untSale, 20);
        QCOMPARE(counted.unitsPerPack, 10);
        QVERIFY(!counted.packReset);
        const StockRecount::Counted none = StockRecount::count({}, 0, {3, {}});
        QCOMPARE(none.level, (StockArithmetic::Level{3, 0}));
        QVERIFY(none.packReset);
        QCOMPARE(none.unitsPerPack, 1);
    }
};

QTEST_MAIN(StockRecountTest)
#include "tst_stockrecount.moc"
