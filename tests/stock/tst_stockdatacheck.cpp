// The stock entry form's data check: its rules on the stock and party tables, the recount of
// the tracked items through the invoice side's recount, and the form's button.
#include "ShopScreen.h"
#include "StockCardViewShop.h"
#include "WidgetLookup.h"

#include "RefusedWrites.h"
#include "base/IsoDateText.h"
#include "base/Progress.h"
#include "stock/StockDataCheck.h"
#include "stock/windows/StockEntryWindow.h"

#include <QPushButton>
#include <QTest>

namespace {

// Counts what the check reports to the progress bar.
struct CountedProgress final : Progress {
    // Stays at -1 until start is called, so a test can tell a bar that was never started from one
    // started with a total of zero.
    long long maximum = -1;
    long long advanced = 0;
    bool finished = false;
    // start replaces the total, while advance adds every reported step to a running sum.
    void start(long long most) override { maximum = most; }
    void advance(long long steps) override { advanced += steps; }
    void finish() override { finished = true; }
};

// Pastes the column name into the query text, so it must name a real stock column. The item code
// goes in as a bound value. The result is read as text, so numbers are compared in their text
// form, such as "7".
QString itemText(TestWorkstation& ws, const QString& column, const QString& code) {
    return valueOf(ws, "select " + column + " from stock where Itemcode=?", {code}).toString();
}

} // namespace

class StockDataCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsGetTheirDefaults_data();
    void itemsGetTheirDefaults();
    void namesAreCutAfterFifty_data();
    void namesAreCutAfterFifty();
    void partyTablesAreTidied();
    void trackedItemsAreRecounted();
    void aFailedRecountKeepsTheMark();
    void theButtonRunsItAndComesBack();
};

// Each row names one stock column and the text it must hold after one check of an item inserted
// with a trade price of 45.126 and no retail, sale price, discount, pack or batch.
void StockDataCheckTest::itemsGetTheirDefaults_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    // 45.126 rounded to two decimals is 45.13. The retail and sale price rows expect that same
    // rounded value.
    QTest::newRow("retail from the trade price") << "Retail"
                                                 << "45.13";
    QTest::newRow("sale price from the trade price") << "stp"
                                                     << "45.13";
    QTest::newRow("trade price of two decimals") << "TradePrice"
                                                 << "45.13";
    QTest::newRow("company discount") << "cdisc"
                                      << "10";
    QTest::newRow("pack") << "UNT"
                          << "1";
    // The batch is filled with a single space, not left empty.
    QTest::newRow("batch") << "Batch"
                           << " ";
}

void StockDataCheckTest::itemsGetTheirDefaults() {
    QFETCH(QString, column);
    QFETCH(QString, expected);
    TestWorkstation ws;
    openStockShop(ws);
    ws.db().run("insert into stock (Itemcode, itemname, TradePrice, Stock, strp, Track) "
                "values ('E1', 'EMPTY ONE', 45.126, 7, 0, 0)");
    StockDataCheck(ws.session()).run();
    // Reads the column with no where clause, so only the inserted E1 row is expected to be
    // compared.
    const QString value = valueOf(ws, "select " + column + " from stock").toString();
    // QVERIFY2 prints the text actually read when the comparison fails.
    QVERIFY2(value == expected, qPrintable(value));
    // Not tracked: the stock stays as it was.
    QCOMPARE(itemText(ws, "Stock", "E1"), QString("7"));
}

// Rows cover three cases: a name longer than fifty is cut to its first 49 characters, a name of
// exactly fifty is only trimmed, and an empty name becomes "Unknown".
void StockDataCheckTest::namesAreCutAfterFifty_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString sixty = QString("A").repeated(60);
    const QString fifty = QString("B").repeated(50);
    QTest::newRow("sixty: its first 49") << sixty << sixty.left(49);
    // Trimming the two leading spaces and the one trailing space leaves 50 characters, and those
    // are not cut.
    QTest::newRow("fifty: only trimmed") << "  " + fifty + " " << fifty;
    QTest::newRow("empty") << ""
                           << "Unknown";
}

void StockDataCheckTest::namesAreCutAfterFifty() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestWorkstation ws;
    openStockShop(ws);
    // The same name goes into both the stock table and a stored card line, so one run must apply
    // the one rule to both tables.
    ws.db().run("insert into stock (Itemcode, itemname, TradePrice) values ('N1', ?, 10)", {name});
    StoredCardLine line;
    line.name = name;
    storeCardLine(ws.db(), line);
    StockDataCheck(ws.session()).run();
    QCOMPARE(itemText(ws, "itemname", "N1"), expected);
    QCOMPARE(valueOf(ws, "select itemname from StCard").toString(), expected);
}

void StockDataCheckTest::partyTablesAreTidied() {
    TestWorkstation ws;
    openStockShop(ws);
    const Database db = ws.db();
    // The name is padded with spaces to test the trim. The amount equals the balance of the single
    // PartyDet entry inserted next.
    db.run("update topay set Name=' ALI TRADERS ', Amt=1250.5 where accno=5");
    db.run("insert into PartyDet (sno, Accno, Curramt, Debit, credit, Bal, Nbr) "
           "values (1, 5, 0, 1250.5, 0, 1250.5, 0)");
    // Nulls in Liab, CashPaid and PartyNet are what the check fills: a detail text and zero
    // amount, a name text, and a date and account.
    db.run("insert into Liab (code, detail, Amount) values ('5', null, null)");
    db.run("insert into CashPaid (cardno, Name, Amount) values (1, null, null)");
    db.run("insert into PartyNet (dat, Accno, Amount, Op) values (null, null, null, 3)");
    StoredCardLine line;
    storeCardLine(db, line);
    // With per null, per must take TP as it stood (12.345) before TP itself is rounded to 12.35.
    // The null cdisc becomes 10.
    db.run("update StCard set per=null, TP=12.345, cdisc=null");
    StockDataCheck(ws.session()).run();
    QCOMPARE(valueOf(ws, "select Name from topay where accno=5").toString(),
             QString("ALI TRADERS"));
    // The payable stays what its entries make it.
    QCOMPARE(numberOf(ws, "select Amt from topay where accno=5"), 1250.5);
    QCOMPARE(valueOf(ws, "select detail from Liab").toString(), QString("Not available)"));
    QCOMPARE(numberOf(ws, "select Amount from Liab"), 0.0);
    QCOMPARE(valueOf(ws, "select Name from CashPaid").toString(), QString("Unknown)"));
    // The stored date is ISO text. It is parsed back and compared with the workstation clock's
    // today, not the system date.
    QCOMPARE(IsoDateText::parse(valueOf(ws, "select dat from PartyNet").toString()).date,
             ws.clock().today());
    QCOMPARE(numberOf(ws, "select Accno from PartyNet"), 1.0);
    QCOMPARE(numberOf(ws, "select per from StCard"), 12.345); // the row's TP as it was
    QCOMPARE(numberOf(ws, "select TP from StCard"), 12.35);
    QCOMPARE(numberOf(ws, "select cdisc from StCard"), 10.0);
}

// UNT 10, opening 2 packs, a purchase of 3 packs and 4 loose, 25 units sold and 5 returned:
// 20 + 34 - 25 + 5 = 34 units, 3 packs and 4 loose.
void StockDataCheckTest::trackedItemsAreRecounted() {
    TestWorkstation ws;
    openStockShop(ws);
    // The counter is attached to the session before the run, so the check reports to it.
    CountedProgress progress;
    ws.session().setProgress(&progress);
    const Database db = ws.db();
    // Both items have a pack of 10, an opening stock of 2 packs and a Stock of 99. Only T1 has
    // Track 1, so only its 99 must be replaced.
    db.run("insert into stock (Itemcode, itemname, TradePrice, UNT, opstock, Stock, strp, "
           "Track) values ('T1', 'TRACKED', 10, 10, 2, 99, 0, 1), "
           "('U1', 'UNTRACKED', 10, 10, 2, 99, 0, 0)");
    // Each item gets one stored card line of 3 packs.
    for (const char* code : {"T1", "U1"}) {
        StoredCardLine line;
        line.code = code;
        line.quantity = 3;
        storeCardLine(db, line);
    }
    // Sets 4 loose units on every card line, giving the purchase of 3 packs and 4 loose.
    db.run("update StCard set strp=4");
    // Invoice 1 sells 25 units of T1, and invoice -1 returns 5. U1 has no invoices.
    db.run("insert into invoice (invno, Itemcode, Qty, Ret) values (1, 'T1', 25, 0), "
           "(-1, 'T1', 0, 5)");
    // run returns how many items it recounted: only the one tracked item.
    QCOMPARE(StockDataCheck(ws.session()).run(), 1LL);
    // 34 units in packs of 10 give 3 whole packs, with the remaining 4 in strp. UNTSale's 20
    // equals the 25 sold less the 5 returned.
    QCOMPARE(itemText(ws, "Stock", "T1"), QString("3"));
    QCOMPARE(itemText(ws, "strp", "T1"), QString("4"));
    QCOMPARE(itemText(ws, "UNTSale", "T1"), QString("20"));
    // A successful recount clears the item's Track mark.
    QCOMPARE(numberOf(ws, "select Track from stock where Itemcode='T1'"), 0.0);
    QCOMPARE(itemText(ws, "Stock", "U1"), QString("99"));
    // The bar's total is one step more than the steps advanced one at a time.
    QCOMPARE(progress.maximum, progress.advanced + 1);
    QVERIFY(progress.finished);
    // Detaches the counter before the local object goes out of scope, so the session is not left
    // pointing at it.
    ws.session().setProgress(nullptr);
}

void StockDataCheckTest::aFailedRecountKeepsTheMark() {
    TestWorkstation ws;
    openStockShop(ws);
    const Database db = ws.db();
    db.run("insert into stock (Itemcode, itemname, TradePrice, UNT, opstock, Stock, strp, "
           "Track) values ('T1', 'ONE', 10, 10, 1, 0, 0, 1), ('T2', 'TWO', 10, 10, 2, 0, 0, 1)");
    // Refuses only updates of stock rows whose new Itemcode is T1, failing with "no room".
    refuseWrites(db, "refuse_t1", "update", "stock", "no room", "new.Itemcode = 'T1'");
    StockDataCheck(ws.session()).run();
    // T1 keeps Track 1 after its refused recount, so a later check tries it again.
    QCOMPARE(numberOf(ws, "select Track from stock where Itemcode='T1'"), 1.0);
    if (!TestWorkstation::onServer()) {
        // The file goes on with the next item; a server's transaction ends at the failure,
        // and both keep their mark.
        QCOMPARE(numberOf(ws, "select Track from stock where Itemcode='T2'"), 0.0);
        QCOMPARE(itemText(ws, "Stock", "T2"), QString("2"));
    }
}

void StockDataCheckTest::theButtonRunsItAndComesBack() {
    TestWorkstation ws;
    openStockShop(ws);
    // A tracked item with an opening stock of 4 packs, a Stock of 0 and nothing bought or sold.
    ws.db().run("insert into stock (Itemcode, itemname, TradePrice, UNT, opstock, Stock, strp, "
                "Track) values ('T1', 'ONE', 10, 10, 4, 0, 0, 1)");
    const auto main = openShopScreen(ws);
    // Opens the form through the main window's command, the way the shop keeper does.
    main->commandAction("&Add Stock")->trigger();
    auto* window = main->findChild<StockEntryWindow*>();
    QVERIFY(window);
    QPushButton* check = button(window, "Data Chec&k");
    QVERIFY(check->isEnabled());
    check->click();
    // The last prompt shown must be the completion message, with its own title.
    QCOMPARE(ws.prompter().calls().last().text, QString("Data checking complete"));
    QCOMPARE(ws.prompter().calls().last().title, QString("Data Check"));
    // The button is enabled again once the run is over.
    QVERIFY(check->isEnabled());
    // With no cards or invoices, the recount gives the opening 4 packs.
    QCOMPARE(itemText(ws, "Stock", "T1"), QString("4"));
}

QTEST_MAIN(StockDataCheckTest)
#include "tst_stockdatacheck.moc"
