// Finding items for the sheet: the lookup statement, the lookup list and its price boxes,
// the item panel, the formula list and the quick "Add Item" frame.
#include "InvoiceShop.h"

#include "data/RecordAccess.h"
#include "invoicing/DataCheck.h"
#include "invoicing/FormulaLookup.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/ItemLookup.h"
#include "invoicing/QuickAddItem.h"

#include <QSqlQuery>
#include <QTest>

namespace {

using Box = SheetBox;

// Returns the detail text of each step SQLite plans for the statement, so a test can check which
// indexes a query reads. The parameters are bound as they would be for the real run.
QStringList planOf(const Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery query = db.run("explain query plan " + sql, params);
    QStringList steps;
    // Column 3 of each plan row holds its readable detail, such as "SEARCH stock USING INDEX ...".
    while (query.next())
        steps << query.value(3).toString();
    return steps;
}

// Items "PARA 01" to "PARA <count>", codes "P01"..., packs of 10 from company 3.
void addParaItems(const Database& db, int count) {
    // Codes and names are padded to two digits, so items 1 to 99 become "P01"/"PARA 01" to
    // "P99"/"PARA 99". From 100 on they take three digits, as in "P100"/"PARA 100".
    for (int i = 1; i <= count; ++i) {
        TestItem made = item(QString("P%1").arg(i, 2, 10, QChar('0')),
                             QString("PARA %1").arg(i, 2, 10, QChar('0')));
        // Per pack of 10, each item has a sale price of 25 + i, a cost of 20, 2 packs and 4 more
        // units. For P01 the list shows cost 20 / 10 = 2.00, sale 26 / 10 = 2.60 and a stock of
        // 24, that is 2 × 10 + 4.
        made.unt = 10;
        made.stp = 25 + i;
        made.perpr = 20;
        made.stock = 2;
        made.strp = 4;
        made.cmp = 3;
        addItem(db, made);
    }
}

} // namespace

// Each test slot builds its own workstation and shop, so no slot depends on what another left in
// the file.
class ItemLookupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookupReadsTwoIndexRanges() {
        // EXPLAIN QUERY PLAN and its texts belong to SQLite, so there is no such plan to read on a
        // server engine.
        if (TestWorkstation::onServer())
            QSKIP("The plan read here is the file engine's");
        TestWorkstation ws;
        openShop(ws);
        // The statement takes the name pattern first and the exact code second, here "PAN%" and
        // "PAN".
        const QStringList plan =
            planOf(ws.db(), ItemLookup::findStatement(), {QString("PAN%"), QString("PAN")});
        // The failure message joins every step with " | ", so a changed plan shows whole. The two
        // searches must be joined by an OR of indexes rather than a scan of stock.
        QVERIFY2(plan.contains("MULTI-INDEX OR"), qPrintable(plan.join(" | ")));
        // The name prefix must be read as a range on the name index.
        QVERIFY2(plan.contains("SEARCH stock USING INDEX ix_stock_itemname (itemname>? AND "
                               "itemname<?)"),
                 qPrintable(plan.join(" | ")));
        QVERIFY2(plan.contains("SEARCH stock USING INDEX ix_stock_Itemcode (Itemcode=?)"),
                 qPrintable(plan.join(" | ")));
    }

    void findsByNamePrefixOrExactCode() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("AB", "ZINC"));
        addItem(ws.db(), item("X1", "ABACAVIR"));
        addItem(ws.db(), item("X2", "abdomen gel"));
        addItem(ws.db(), item("ABC", "ZOLPIDEM"));
        addItem(ws.db(), item("X3", "CABERGOLINE"));
        // Typed "ab" finds ABACAVIR and "abdomen gel" by name prefix, whatever their case, and
        // ZINC because its code is exactly "AB". ZOLPIDEM's code ABC only begins with it and
        // CABERGOLINE only contains it, so neither is found. The order follows the names:
        // ABACAVIR, abdomen gel, ZINC.
        QStringList codes;
        for (const ItemRecord& found : ItemLookup(ws.db()).find("ab"))
            codes << found.code;
        QCOMPARE(codes, (QStringList{"X1", "X2", "AB"})); // by name
    }

    // What is typed is looked for as it stands: `%`, `_` and `\` are characters, not
    // wildcards that would list every item or names that do not begin with them.
    void wildcardsAreCharacters_data() {
        // Each row gives the text typed and the only codes expected; every row runs against the
        // same five items.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // Taken as a wildcard, "%" would list all five items.
        QTest::newRow("percent") << "%" << QStringList{"W1"};
        QTest::newRow("underscore") << "_" << QStringList{"W2"};
        // Taken as a wildcard, "_" would also let "A_C" match ABC TABLETS of X1.
        QTest::newRow("underscore inside") << "A_C" << QStringList{"W3"};
        // The C++ literal holds a single backslash, the first character of W4's name.
        QTest::newRow("backslash") << "\\" << QStringList{"W4"};
        // A plain prefix still works and finds none of the names that begin with a sign.
        QTest::newRow("plain") << "ab" << QStringList{"X1"};
    }
    void wildcardsAreCharacters() {
        QFETCH(QString, typed);
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("W1", "%OFF SYRUP"));
        addItem(ws.db(), item("W2", "_HASH GEL"));
        addItem(ws.db(), item("W3", "A_C DROPS"));
        addItem(ws.db(), item("W4", "\\ TEST"));
        addItem(ws.db(), item("X1", "ABC TABLETS"));
        QStringList codes;
        for (const ItemRecord& found : ItemLookup(ws.db()).find(typed))
            codes << found.code;
        QTEST(codes, "codes");
    }

    // A short prefix that matches hundreds of items reads them a page at a time as the
    // cursor goes down, in one unbroken order, every item once.
    void aLongListIsReadAPageAtATime() {
        TestWorkstation ws;
        openShop(ws);
        // 250 items are far more than one page, and from P100 on the codes take three digits.
        addParaItems(ws.db(), 250);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "PARA");
        sheet.enterCode();
        const LookupList& list = sheet.lookupList();
        // Only the first page is read when the list opens.
        QCOMPARE(list.count(), ItemLookup::PageRows);
        // 300 moves down are more than the 250 rows, so the cursor must stop on the last row, 249.
        // Every page is read on the way, and none twice.
        for (int i = 0; i < 300; ++i)
            sheet.listDown();
        QCOMPARE(list.count(), 250);
        QCOMPARE(list.cursor(), 249);
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.item(i).code;
        QStringList stored;
        // The names sort as text, so "PARA 100" falls between "PARA 10" and "PARA 11". The list is
        // therefore compared with the file's own order by name, not with the numbers.
        QSqlQuery rows = ws.db().run("select Itemcode from stock order by itemname");
        while (rows.next())
            stored << rows.value(0).toString();
        QCOMPARE(shown, stored);
    }

    void theListShowsEightRowsAtATime() {
        TestWorkstation ws;
        openShop(ws);
        // Company 3, the one addParaItems gives, gets a name so the Company column has something
        // to show.
        ws.db().run("insert into Company (SNO, Name) values (3, 'GSK')");
        addParaItems(ws.db(), 12);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "PARA");
        sheet.enterCode();
        const LookupList& list = sheet.lookupList();
        QCOMPARE(sheet.listMode(), LookupList::Mode::Items);
        QCOMPARE(list.count(), 12);
        QCOMPARE(list.visibleCount(), 8);
        // A list with more rows than it shows keeps this height; a shorter list further down takes
        // 150 plus 350 per row.
        QCOMPARE(list.heightTwips(), 2815);
        QCOMPARE(list.heading(),
                 QString("  Code       Item Name                                                  "
                         "      Trade Price                 Stock             Company"));
        const LookupList::RowTexts first = list.rowTexts(0);
        QCOMPARE(first.code, QString("P01"));
        QCOMPARE(first.cost, QString("2.00"));
        QCOMPARE(first.sale, QString("2.60"));
        QCOMPARE(first.stock, QString("24"));
        QCOMPARE(first.company, QString("GSK"));

        // Seven moves reach row 7, the last of the eight shown, and the rows do not move yet.
        for (int i = 0; i < 7; ++i)
            sheet.listDown();
        QCOMPARE(list.cursor(), 7);
        QCOMPARE(list.top(), 0);
        sheet.listDown(); // past the eighth row: the rows scroll by one
        QCOMPARE(list.cursor(), 8);
        QCOMPARE(list.top(), 1);
        // The cursor stops on row 11, the last of 12. The top follows it to 11 − 7 = 4, so the
        // cursor stays on the bottom row shown.
        for (int i = 0; i < 10; ++i)
            sheet.listDown();
        QCOMPARE(list.cursor(), 11);
        QCOMPARE(list.top(), 4);
        // Going up from 11, the top stays at 4 until the cursor passes above it at row 3, where
        // the top becomes 3.
        for (int i = 0; i < 8; ++i)
            sheet.listUp();
        QCOMPARE(list.cursor(), 3);
        QCOMPARE(list.top(), 3);

        // The chosen row is P04, whose unit sale price is (25 + 4) / 10 = 2.90. The list closes
        // and the cursor goes to the price of the same line.
        sheet.listEnter();
        QCOMPARE(sheet.listMode(), LookupList::Mode::None);
        QCOMPARE(sheet.text(Box::Code), QString("P04"));
        QCOMPARE(sheet.text(Box::Price), QString("2.90"));
        QCOMPARE(sheet.focus(), Box::Price);
        QCOMPARE(sheet.currentLine(), 0);

        // The row already holds P04, so it is undone before "PARA 1" is typed again for a new
        // lookup.
        type(sheet, Box::Code, "PARA 1");
        sheet.undoRow();
        type(sheet, Box::Code, "PARA 1");
        sheet.enterCode();
        // Only PARA 10, PARA 11 and PARA 12 begin with "PARA 1"; PARA 01 to 09 begin with "PARA
        // 0".
        QCOMPARE(list.count(), 3);
        // Three rows give 150 + 1050 = 1200 twips, less than the full list.
        QCOMPARE(list.heightTwips(), 150 + 3 * 350);
        // Escape closes the list without taking a row and gives the code box back.
        sheet.listEscape();
        QCOMPARE(sheet.listMode(), LookupList::Mode::None);
        QCOMPARE(sheet.focus(), Box::Code);
    }

    // The list shows unit prices; what is typed there is stored as the pack price.
    void listPriceEditStoresThePackPrice_data() {
        // Each row gives the item's UNT and the pack cost and pack price expected in stock after
        // 2.50 and 3.25 are typed in the list.
        QTest::addColumn<QVariant>("unt");
        QTest::addColumn<double>("packCost");
        QTest::addColumn<double>("packPrice");
        // For a pack of 10, 2.50 × 10 = 25 and 3.25 × 10 = 32.5.
        QTest::newRow("pack of 10") << QVariant(10) << 25.0 << 32.5;
        // With UNT empty or zero, the typed prices are stored as they are, as for a pack of one.
        QTest::newRow("empty UNT") << QVariant() << 2.5 << 3.25;
        QTest::newRow("zero UNT") << QVariant(0) << 2.5 << 3.25;
    }
    void listPriceEditStoresThePackPrice() {
        QFETCH(QVariant, unt);
        QFETCH(double, packCost);
        QFETCH(double, packPrice);
        TestWorkstation ws;
        openShop(ws);
        // The apostrophes in the code and the name must come through the lookup and the stored
        // edit unchanged.
        TestItem edited = item("E'1", "EDIT'S CREAM");
        edited.unt = unt;
        addItem(ws.db(), edited);
        // EDITH also begins with EDIT, so the list has two rows. "EDIT'S CREAM" sorts first
        // because the apostrophe comes before H.
        addItem(ws.db(), item("E2", "EDITH"));
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "EDIT");
        sheet.enterCode();
        QCOMPARE(sheet.lookupList().rowTexts(0).code, QString("E'1"));
        sheet.listToCost();
        QCOMPARE(sheet.focus(), Box::ListCost);
        sheet.listEnterPrice(Box::ListCost, "2.50");
        // Moving right goes from cost to sale to stock, and moving left goes back one box.
        sheet.listRight();
        QCOMPARE(sheet.focus(), Box::ListSale);
        sheet.listEnterPrice(Box::ListSale, "3.25");
        sheet.listRight();
        QCOMPARE(sheet.focus(), Box::ListStock);
        sheet.listLeft();
        QCOMPARE(sheet.focus(), Box::ListSale);

        // The prices are read back from the file, so the test checks what was stored and not only
        // what the list shows.
        QSqlQuery stored = ws.db().run("select perpr, stp from stock where Itemcode = ?", {"E'1"});
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toDouble(), packCost);
        QCOMPARE(stored.value(1).toDouble(), packPrice);
        // The row still shows unit prices after the edit.
        QCOMPARE(sheet.lookupList().rowTexts(0).cost, QString("2.50"));
        QCOMPARE(sheet.lookupList().rowTexts(0).sale, QString("3.25"));

        sheet.listEnter(); // the row then takes the new unit price
        QCOMPARE(sheet.text(Box::Price), QString("3.25"));
    }

    void informationPanel() {
        TestWorkstation ws;
        openShop(ws);
        // Per pack of 10, a cost of 125 gives 12.50 a unit and a retail of 150 gives 15.00. No
        // full packs and 7 loose units show as "Stock  :7" and mark the item out of stock.
        TestItem shelf = item("I1", "INSULIN");
        shelf.unt = 10;
        shelf.stp = 200;
        shelf.perpr = 125;
        shelf.retail = 150;
        shelf.stock = 0;
        shelf.strp = 7;
        // An empty location shows as "Uknown" on the panel.
        shelf.loc = "";
        addItem(ws.db(), shelf);
        // Pack is set apart from the item builder so the units line can show "Pack :2.5".
        ws.db().run("update stock set Pack = 2.5 where Itemcode = 'I1'");
        // Today is 9 May 2024: batches before 9 August warn, expired ones too.
        ws.db().run("insert into Expiry (Itemcode, Batch, Exp_Date, Qty, exp) "
                    "values ('I1', 'B7', '2024-07-31', 20, '1-Jul-2024')");
        // B8 runs out after the warning limit, so only B7 appears in the warning.
        ws.db().run("insert into Expiry (Itemcode, Batch, Exp_Date, Qty, exp) "
                    "values ('I1', 'B8', '2024-09-30', 5, '1-Sep-2024')");
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "I1");
        sheet.enterCode();
        const ItemInformation& panel = sheet.information();
        QCOMPARE(panel.stockText(), QString("Stock  :7"));
        QVERIFY(panel.outOfStock);
        QCOMPARE(panel.costCaption, QString("Cost Price :"));
        QCOMPARE(panel.costText(), QString("12.50"));
        QCOMPARE(panel.unitsText, QString("Units :  (10)   Pack :2.5"));
        QCOMPARE(panel.retailText(), QString("15.00"));
        QCOMPARE(panel.location, QString("Uknown"));
        QCOMPARE(panel.expiryWarning, QString("Batch : B7,   Qty: 20,   Exp Date : Jul-2024"));

        // Finishing the line with quantity 2 stores it and empties the stock text for the next
        // row.
        type(sheet, Box::Quantity, "2");
        sheet.enterDiscount();
        QCOMPARE(sheet.information().stockText(), QString("Stock    :")); // reset after a line
        // The line keeps the unit retail, 150 / 10.
        QCOMPARE(sheet.line(0).retail, 15.0);
        sheet.moveUp();
        QCOMPARE(sheet.information().expiryWarning,
                 QString("Batch : B7,   Qty: 20,   Exp Date : Jul-2024"));
        QCOMPARE(sheet.itemProfitText(), QString("15.00")); // 2 at 20.00, cost 12.50
        QVERIFY(sheet.itemProfitPositive());

        // With B7 gone and 3 full packs on a shelf, moving away and back reads the item afresh.
        // The warning is gone, the new location shows, and the item is no longer out of stock.
        ws.db().run("delete from Expiry where Batch = 'B7'");
        ws.db().run("update stock set Stock = 3, Loc = 'R2-S4' where Itemcode = 'I1'");
        sheet.moveDown();
        sheet.moveUp();
        QCOMPARE(sheet.information().expiryWarning, QString());
        QCOMPARE(sheet.information().location, QString("R2-S4"));
        QVERIFY(!sheet.information().outOfStock);

        ws.db().run("delete from stock");
        sheet.moveDown();
        sheet.moveUp(); // the line's item is gone: the panel is cleared
        QCOMPARE(sheet.information().stockText(), QString("Stock    :"));
        QCOMPARE(sheet.information().costText(), QString());
    }

    void formulaNumbers_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("number");
        // Each entry is a number, a tab and the formula name. numberOf gives at most the first two
        // digits, so "123" reads as 12.
        QTest::newRow("one digit and the tab") << "5\tPARACETAMOL" << 5;
        QTest::newRow("two digits") << "12\tIBUPROFEN" << 12;
        QTest::newRow("three digits read as two") << "123\tASPIRIN" << 12;
    }
    void formulaNumbers() {
        QFETCH(QString, entry);
        QTEST(FormulaLookup::numberOf(entry), "number");
    }

    void formulaListFillsFromStoredPackValues() {
        TestWorkstation ws;
        openShop(ws);
        // PARA X and PARACETAMOL both begin with "para"; IBUPROFEN does not.
        ws.db().run("insert into Formula (NUM, Formula) values (5, 'PARACETAMOL')");
        ws.db().run("insert into Formula (NUM, Formula) values (6, 'PARA X')");
        ws.db().run("insert into Formula (NUM, Formula) values (7, 'IBUPROFEN')");
        // Account 30 is chosen on the sheet so the sale track of PN to that account can be shown.
        addCustomer(ws.db(), 30, "RAFIQ");
        TestItem panadol = item("PN", "PANADOL");
        panadol.unt = 10;
        panadol.stp = 30;
        panadol.stax = 1.5;
        // PANADOL is the only item of formula 5, while CALPOL and DISPROL are both in formula 6.
        panadol.form = 5;
        addItem(ws.db(), panadol);
        TestItem calpol = item("CP", "CALPOL");
        calpol.form = 6;
        addItem(ws.db(), calpol);
        TestItem disprol = item("DP", "DISPROL");
        disprol.form = 6;
        addItem(ws.db(), disprol);
        // This is one earlier sale of PN to account 30, at 28.5 with a discount of 5, which the
        // track line shows.
        ws.db().run("insert into SaleTrack (itemcode, accno, dat, TP, Disc) "
                    "values ('PN', 30, '2024-03-15', 28.5, 5)");

        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Account, "30");
        sheet.enterAccount();
        type(sheet, Box::Code, "ZZ");
        sheet.openFormulas(); // nothing found: nothing happens
        QVERIFY(!sheet.formulaListOpen());
        // Lower case still finds the formulas. They are listed by name, and "PARA X" sorts before
        // "PARACETAMOL" because a space comes before C.
        type(sheet, Box::Code, "para");
        sheet.openFormulas();
        QCOMPARE(sheet.formulaEntries(), (QStringList{"6\tPARA X", "5\tPARACETAMOL"}));
        QCOMPARE(sheet.focus(), Box::Formulas);
        sheet.closeFormulas();
        QCOMPARE(sheet.focus(), Box::Code);

        // A discount is typed before choosing, to show that the choice leaves it alone.
        type(sheet, Box::Discount, "3");
        sheet.openFormulas();
        // Entry 1 is PARACETAMOL, formula 5, whose one item PN fills the row at once with no item
        // list.
        sheet.chooseFormula(1);
        QVERIFY(!sheet.formulaListOpen());
        QCOMPARE(sheet.text(Box::Code), QString("PN"));
        QCOMPARE(sheet.text(Box::Price), QString("30.00")); // the pack's, as stored
        QCOMPARE(sheet.text(Box::Tax), QString("1.50"));
        QCOMPARE(sheet.text(Box::Discount), QString("3")); // left as it was
        QCOMPARE(sheet.information().costCaption, QString("CST Price:"));
        QCOMPARE(sheet.saleTrackText(), QString("Track   : 28.5 ( 5 )    15-Mar-24"));
        QCOMPARE(sheet.focus(), Box::Price);
        // The row is cleared so the next choice starts on an empty line.
        sheet.undoRow();

        // Only "6\tPARA X" is listed now, so entry 0 is formula 6 with two items, and the item
        // list opens instead.
        type(sheet, Box::Code, "PARA X");
        sheet.openFormulas();
        sheet.chooseFormula(0);
        QCOMPARE(sheet.listMode(), LookupList::Mode::Items);
        QVERIFY(sheet.lookupList().showsPackValues());
        // Pack values bring a Location column in place of Company, which is why the company text
        // is empty.
        QVERIFY(sheet.lookupList().heading().endsWith("Location"));
        // CALPOL sorts before DISPROL.
        QCOMPARE(sheet.lookupList().rowTexts(0).code, QString("CP"));
        QCOMPARE(sheet.lookupList().rowTexts(0).stock, QString("100"));
        QCOMPARE(sheet.lookupList().rowTexts(0).company, QString());
    }

    void quickAddItem() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "aspirin"));
        const QuickAddItem adding(ws.session());

        // A taken code is refused with a prompt that names, in capitals, the item holding it.
        QVERIFY(!adding.codeIsNew("A1"));
        QCOMPARE(ws.prompter().last().text, QString("Code : A1 already exists for : ASPIRIN"));
        QCOMPARE(ws.prompter().last().title, QString("Code Exists"));
        // An apostrophe in a code not yet in stock does not stop the code being new.
        QVERIFY(adding.codeIsNew("N'1"));

        QuickAddItem::Entry entry;
        // An empty entry is refused at the first field, the code.
        QuickAddItem::Result result = adding.add(entry);
        QCOMPARE(result.cursor, QuickAddItem::Field::Code);
        QCOMPARE(ws.prompter().last().text, QString("Fill the code box, please"));
        QCOMPARE(ws.prompter().last().title, QString("Code ?"));

        // The fields in order are code, name, trade price, sale price, tax, stock and bonus. The
        // empty stock is refused and the cursor goes there.
        entry = {"N'1", "new'ton drops", "8.5", "10", "0.5", "", "2"};
        result = adding.add(entry);
        QCOMPARE(result.outcome, QuickAddItem::Outcome::Refused);
        QCOMPARE(result.cursor, QuickAddItem::Field::Stock);

        entry.stock = "12";
        result = adding.add(entry);
        QCOMPARE(result.outcome, QuickAddItem::Outcome::Added);
        QCOMPARE(result.cursor, QuickAddItem::Field::Bonus);
        QCOMPARE(ws.prompter().last().text, QString("Item Added"));
        QCOMPARE(ws.prompter().last().title, QString("Stock Added"));
        QSqlQuery stock =
            ws.db().run("select itemname, TradePrice, stp, stax, Stock, perpr, Retail, cdisc, "
                        "Track, UNT from stock where Itemcode = ?",
                        {"N'1"});
        QVERIFY(stock.next());
        // The name is stored in capitals.
        QCOMPARE(stock.value(0).toString(), QString("NEW'TON DROPS"));
        QCOMPARE(stock.value(1).toDouble(), 8.5);
        QCOMPARE(stock.value(2).toDouble(), 10.0);
        QCOMPARE(stock.value(3).toDouble(), 0.5);
        // 12 in stock plus a bonus of 2 give 14.
        QCOMPARE(stock.value(4).toInt(), 14);
        // The cost per pack takes the trade price.
        QCOMPARE(stock.value(5).toDouble(), 8.5);
        QCOMPARE(stock.value(6).toDouble(), 10.0); // 8.5 * 100 / 85
        // The discount is 15 = 100 − 85, where 85 is the figure the retail price is divided by.
        QCOMPARE(stock.value(7).toDouble(), 15.0);
        QCOMPARE(stock.value(8).toInt(), 1);
        QCOMPARE(stock.value(9).toLongLong(), 1LL);
        stock.finish();
        // The stock card gets one row for the item's opening stock, with stock and bonus kept
        // apart.
        QSqlQuery card = ws.db().run(
            "select Nbr, sno, dat, itemname, TP, Stock, Bonus, Total, Name, UNT from StCard");
        QVERIFY(card.next());
        QCOMPARE(card.value(0).toInt(), 1);
        QCOMPARE(card.value(1).toInt(), 0);
        QCOMPARE(card.value(2).toString(), QString("2024-05-09"));
        QCOMPARE(card.value(3).toString(), QString("NEW'TON DROPS"));
        QCOMPARE(card.value(5).toInt(), 12);
        QCOMPARE(card.value(6).toInt(), 2);
        QCOMPARE(card.value(7).toDouble(), 108.0); // (8.5 + 0.5) * 12
        QCOMPARE(card.value(8).toString(), QString("Unknown"));
        QCOMPARE(card.value(9).toLongLong(), 1LL);
        card.finish();
        // The next data check recounts the item from its card: the 14 stay.
        DataCheck(ws.session()).run();
        QCOMPARE(ws.db().value("select Stock from stock where Itemcode=?", {"N'1"}).toInt(), 14);

        // With stock and bonus both zero, the item is added but no card row is written, so the
        // count stays at 1.
        entry = {"N2", "NO STOCK", "4", "5", "0", "0", "0"};
        QCOMPARE(adding.add(entry).outcome, QuickAddItem::Outcome::Added);
        QCOMPARE(RecordAccess::countRecords(ws.db(), "StCard", "1=1"), 1);
    }

    // Each row puts one bad text into one field and gives the start of the refusal expected.
    void quickAddRefusesWhatIsNotANumber_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        using Field = QuickAddItem::Field;
        // Three decimals are more than a money amount takes.
        QTest::newRow("trade price three decimals") << int(Field::TradePrice) << "8.505"
                                                    << "The trade price (TP) must be an amount";
        // A sale price this large is refused as an amount.
        QTest::newRow("sale price absurd") << int(Field::SalePrice) << "123456789"
                                           << "The sale price must be an amount";
        // A sign pasted after the number is refused.
        QTest::newRow("tax pasted letters") << int(Field::Tax) << "0.5%"
                                            << "The sales tax must be an amount";
        QTest::newRow("stock decimal") << int(Field::Stock) << "1.5"
                                       << "The stock must be a whole number";
        QTest::newRow("bonus negative") << int(Field::Bonus) << "-2"
                                        << "The bonus must be a whole number";
    }

    void quickAddRefusesWhatIsNotANumber() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        TestWorkstation ws;
        openShop(ws);
        const QuickAddItem adding(ws.session());
        // Every field of this entry would be accepted; only the field named by the row is
        // replaced.
        QuickAddItem::Entry entry{"N1", "NEW DROPS", "8.5", "10", "0.5", "12", "2"};
        // In the order of the fields.
        QString* const texts[] = {&entry.code, &entry.name,  &entry.tradePrice, &entry.salePrice,
                                  &entry.tax,  &entry.stock, &entry.bonus};
        *texts[field] = text;
        // The Field values are used as indexes into texts, so they must keep the order of the
        // fields listed there.
        const auto at = QuickAddItem::Field(field);
        const QuickAddItem::Result result = adding.add(entry);
        QCOMPARE(result.outcome, QuickAddItem::Outcome::Refused);
        QCOMPARE(result.cursor, at);
        // The refused text is selected, ready to be typed over.
        QVERIFY(result.selected);
        QVERIFY2(ws.prompter().last().text.startsWith(refusal),
                 qPrintable(ws.prompter().last().text));
        // A refused entry writes nothing to stock.
        QCOMPARE(RecordAccess::countRecords(ws.db(), "stock", "1=1"), 0);
    }
};

// These tests need no window, so they run with a core application only.
QTEST_GUILESS_MAIN(ItemLookupTest)
#include "tst_itemlookup.moc"
