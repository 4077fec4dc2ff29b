// The item master edited directly: one item's save, a company's items, and the renumbering of
// item and company codes, each checked against the recount that the day start runs.
#include "RecordingPagePrinter.h"
#include "StockShop.h"

#include "base/NumberRule.h"
#include "books/StockRecount.h"
#include "data/WriteTransaction.h"
#include "invoicing/DataCheck.h"
#include "stock/CodeRenumbering.h"
#include "stock/CompanyItems.h"
#include "stock/CompanyItemsPrintout.h"
#include "stock/StockChange.h"
#include "stock/StockDataCheck.h"

#include <QSet>
#include <QTest>

namespace {

// Item 15: 3 packs bought on card 1 (10 to a pack), 12 units sold, 1 pack returned to the
// party; so 2 packs and 8 units after 2 packs of opening stock... recounted below.
void addHistory(const Database& db) {
    addStockItem(db, {"15", "PANADOL", 0, 0, 10, 90});
    addStockItem(db, {"16", "BRUFEN", 4, 0, 10, 30, 40, 50, 2});
    db.run("update stock set opstock=2 where Itemcode='15'");
    db.run("update stock set opstock=4 where Itemcode='16'");
    // The purchase adds 3 packs of 10 units to item 15. Its cmp of 1 ties the row to company 1, so
    // the company renumbering test expects this row to be rewritten.
    db.run("insert into StCard (Nbr, sno, Itemcode, Stock, Bonus, strp, UNT, cmp) "
           "values (1, 1, '15', 3, 0, 0, 10, 1)");
    // The return to the party takes 1 pack of 10 units off item 15. This is the minus 10 in the
    // recount.
    db.run("insert into StockReturn (Nbr, sno, Itemcode, Stock, Bonus, strp, UNT, cmp) "
           "values (1, 1, '15', 1, 0, 0, 10, 1)");
    // Sells 12 loose units of item 15 on invoice 1. Its cmp is 1, like the card row.
    db.run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, cmp) values (1, 1, '15', 12, "
           "0, 1)");
    // These rows give each remaining table that names an item code at least one row for item 15.
    // The renumbering test can then see every table follow the new code, and the refusal test can
    // see every table stay as it was.
    db.run("insert into Expiry (Itemcode, Batch, Qty) values ('15', 'B1', 3)");
    db.run("insert into PerOrder (Itemcode, ItemName, Qty) values ('15', 'PANADOL', 10)");
    db.run("insert into ChngStock (sn, code, cmp, compN) values (1, '15', 1, 'X')");
    db.run("insert into LastInv (sn, code) values (1, '15')");
    db.run("insert into Return (invno, Itemcode, Qty) values (-1, '15', 1)");
}

// Reads [packs, loose units] for one code from the Stock and strp columns. A missing item gives an
// empty list, so a later QCOMPARE fails instead of reading past the end.
QVariantList levelOf(TestWorkstation& ws, const QString& code) {
    return ws.db()
        .firstRow("select Stock, strp from stock where Itemcode=?", {code})
        .value_or(QVariantList{});
}

// Every row that names an item or company code, to prove a refused change writes nothing.
QStringList codes(TestWorkstation& ws) {
    // Each row is flattened to its values joined by '|'. Comparing the lists from before and after
    // therefore catches any changed, added or removed row in these tables.
    QStringList all;
    for (const char* sql :
         {"select Itemcode, itemname, cmp, Stock, opstock from stock order by rowid",
          "select Itemcode, cmp from StCard", "select Itemcode, cmp from StockReturn",
          "select Itemcode, cmp from invoice", "select Itemcode from Expiry",
          "select Itemcode from PerOrder", "select code, cmp from ChngStock",
          "select code from LastInv", "select Itemcode from Return",
          "select SNO, Name from Company order by rowid"})
        for (const QVariantList& row : ws.db().rows(sql)) {
            QStringList texts;
            for (const QVariant& value : row)
                texts << value.toString();
            all << texts.join('|');
        }
    return all;
}

} // namespace

// Each test builds its own TestWorkstation and stock shop, so no test sees rows another one wrote.
// Most tests start from addHistory and check the stored level against what StockRecount computes.
class StockChangeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRecountAgreesWithTheHistory() {
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        // The recount turns 28 units at 10 to a pack into 2 packs and 8 loose units.
        QVERIFY(StockRecount(ws.session()).recount("15"));
        // 20 + 30 - 10 - 12 units.
        QCOMPARE(levelOf(ws, "15"), (QVariantList{2, 8}));
    }

    // Item 16 is looked up by its whole code. With strp set to 5 and Grop nulled, the lookup shows
    // the stock as "packs + loose", falls back to group "A", and shows TradePrice to two decimals.
    void aLookedUpItemSavesWithoutChangingItsStock() {
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        ws.db().run("update stock set strp=5, Grop=null where Itemcode='16'");
        StockChange change(ws.session());
        const QList<StockChangeItem> found = change.find("16");
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].stock, QString("4 + 5"));
        QCOMPARE(found[0].group, QString("A"));
        QCOMPARE(found[0].trade, QString("40.00"));
        StockChangeItem typed = found[0];
        typed.trade = "45";
        // The save writes only the retyped trade price. Stock, strp and opstock stay at 4, 5 and
        // 4, and Track becomes 1.
        QVERIFY(change.save(typed).done());
        QCOMPARE(ws.db().rows("select Stock, strp, opstock, TradePrice, Track from stock where "
                              "Itemcode='16'"),
                 (QList<QVariantList>{{4, 5, 4, 45.0, 1}}));
        // "p" finds the new item with code P and PANADOL by its first letter. BRUFEN does not
        // match, so the count is 2.
        addStockItem(ws.db(), {"P", "ASPIRIN"});
        // By the first letters of a name, or the whole code.
        QCOMPARE(change.find("p").size(), 2);
        QCOMPARE(change.find("nothing").size(), 0);
        // Saving under a code that is not in stock inserts nothing. It gives back a refusal text
        // and title instead.
        typed.code = "99";
        const StockChange::Saved missing = change.save(typed);
        QCOMPARE(missing.text, QString("Item with the code : 99 does not exist."));
        QCOMPARE(missing.title, QString("Sorry !"));
    }

    // A counted stock typed in survives the recount of the day start, from either place:
    // packs, and in the list loose units too (2 packs and 8 units before).
    void aTypedStockSurvivesTheRecount_data() {
        // Column 7 is the packs box and column 8 the loose-units box. Each level row shows the box
        // that was not typed keeping its value: typing 7 packs keeps 8 loose, giving {7, 8}, and
        // typing 5 loose keeps 2 packs, giving {2, 5}.
        QTest::addColumn<bool>("inTheList");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("level");
        QTest::newRow("one item") << false << 7 << "7" << QVariantList{7, 8};
        QTest::newRow("company list") << true << 7 << "7" << QVariantList{7, 8};
        QTest::newRow("company list, loose units") << true << 8 << "5" << QVariantList{2, 5};
        QTest::newRow("company list, loose units up") << true << 8 << "9" << QVariantList{2, 9};
    }

    // The typed level has to come back unchanged from both a later StockRecount and
    // StockDataCheck. The test also checks that either way of saving marks the item tracked.
    void aTypedStockSurvivesTheRecount() {
        QFETCH(bool, inTheList);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QVariantList, level);
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        QVERIFY(StockRecount(ws.session()).recount("15"));
        if (inTheList) {
            // CompanyItems::store gives an empty string when the value is stored, and the refusal
            // text otherwise.
            QCOMPARE(CompanyItems(ws.session()).store("15", column, typed), QString());
        } else {
            StockChange change(ws.session());
            StockChangeItem item = change.find("15").first();
            item.stock = typed;
            QVERIFY(change.save(item).done());
        }
        QCOMPARE(levelOf(ws, "15"), level);
        QCOMPARE(ws.db().value("select Track from stock where Itemcode='15'").toInt(), 1);
        QVERIFY(StockRecount(ws.session()).recount("15"));
        QCOMPARE(levelOf(ws, "15"), level);
        // The data check recounts the tracked item from its row's opening stock alike.
        ws.db().run("update stock set Track=1 where Itemcode='15'");
        StockDataCheck(ws.session()).run();
        QCOMPARE(levelOf(ws, "15"), level);
    }

    // Packs and loose units are whole, from either place: a fraction or a sign is refused,
    // naming the box, and the stock stays as it was (2 packs and 8 units).
    void aFractionOrASignInTheStockIsRefused_data() {
        // Covers both ways of entry and both boxes. Each typed value is either a fraction or
        // carries a sign.
        QTest::addColumn<bool>("inTheList");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("one item, a fraction") << false << 7 << "3.5";
        QTest::newRow("one item, a sign") << false << 7 << "-5";
        QTest::newRow("company list, a fraction") << true << 7 << "3.5";
        QTest::newRow("company list, loose units, a sign") << true << 8 << "-1";
    }
    // The recount first sets the level to 2 packs and 8 units. Any refused input must leave
    // exactly that level.
    void aFractionOrASignInTheStockIsRefused() {
        QFETCH(bool, inTheList);
        QFETCH(int, column);
        QFETCH(QString, typed);
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        QVERIFY(StockRecount(ws.session()).recount("15"));
        QString refusal;
        if (inTheList) {
            refusal = CompanyItems(ws.session()).store("15", column, typed);
        } else {
            StockChange change(ws.session());
            StockChangeItem item = change.find("15").first();
            item.stock = typed;
            const StockChange::Saved saved = change.save(item);
            // Only the single-item path carries a title, and it is the one NumberRule supplies.
            QCOMPARE(saved.title, NumberRule::title());
            refusal = saved.text;
        }
        // The refusal must name the box, "stock" for column 7 or "loose units" for column 8, and
        // quote the typed text exactly, for example "3.5" in double quotes.
        QVERIFY2(refusal.contains(column == 7 ? "stock" : "loose units") &&
                     refusal.contains("\"" + typed + "\""),
                 qPrintable(refusal));
        QCOMPARE(levelOf(ws, "15"), (QVariantList{2, 8}));
    }

    // Company 1 holds only item 15. AllCompanies counts 15, 16 and T1, so 3. Searching "b" under
    // AllCompanies finds BRUFEN, code 16.
    void aCompanyListsItsItemsAndCode1000ListsAll() {
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        ws.db().run("insert into Company (SNO, Name) values (1000, 'THOUSAND')");
        addStockItem(ws.db(), {"T1", "TONIC", 1, 0, 10, 5, 6, 7, 1000});
        CompanyItems items(ws.session());
        QCOMPARE(items.rows(1).size(), 1);
        QCOMPARE(items.rows(CompanyItems::AllCompanies).size(), 3);
        QCOMPARE(items.rows(CompanyItems::AllCompanies, "b").value(0).value(0), QVariant("16"));
        QCOMPARE(items.companyName(2), QString("ABBOTT"));
        // A company code with no Company row is named "Unknown".
        QCOMPARE(items.companyName(77), QString("Unknown"));
        // store refuses text in column 2 and any change in column 0, where the list holds the item
        // code. Column 16 takes 12 and writes it to MinQty.
        QVERIFY(!items.store("16", 2, "abc").isEmpty());
        QVERIFY(!items.store("16", 0, "17").isEmpty());
        QCOMPARE(items.store("16", 16, "12"), QString());
        QCOMPARE(ws.db().value("select MinQty from stock where Itemcode='16'").toInt(), 12);
    }

    // The listed items on one page: packs, name, prices, the tax on the packs and their value.
    void aCompanysItemsArePrinted() {
        // Item 16 gets 3 packs, trade 40, perpr 35.5 and stax 2. The expected line shows 6.00 as 3
        // packs × 2 and 112.50 as 3 × 35.50 + 6.00.
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        ws.db().run("update stock set Stock=3, TradePrice=40, perpr=35.5, stax=2 where "
                    "Itemcode='16'");
        RecordingPagePrinter printer;
        CompanyItems items(ws.session());
        items.setPagePrinter(&printer);
        QVERIFY(items.print(2));
        QCOMPARE(printer.pages.size(), 1);
        const PageText& page = printer.pages.first();
        QStringList lines;
        for (const PageText::Line& line : page.lines)
            lines << line.text;
        // Eight lines: the heading, the company, a rule of 85 dashes, two lines this test does not
        // check, the item, a rule of 85 equals signs, and the total.
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines[0].startsWith("Stock Details"));
        QCOMPARE(lines[0].mid(62), QString("May 09, 2024"));
        QCOMPARE(lines[1], QString("Company Name : ABBOTT"));
        QCOMPARE(lines[2], QString(85, '-'));
        QCOMPARE(lines[5], QString("3        BRUFEN") + QString(30, ' ') + "40.00     35.50" +
                               "     6.00" + QString(8, ' ') + "112.50");
        QCOMPARE(lines[6], QString(85, '='));
        QCOMPARE(lines[7], QString("TOTAL :") + " Items : 1" + QString(60, ' ') + "112.50");
        // The page height is the height the lines take plus CompanyItemsPrintout::ExtraTwips.
        QCOMPARE(page.heightTwips, page.lineTwips + CompanyItemsPrintout::ExtraTwips);
        QCOMPARE(page.lines[0].pointSize, 11);
        // With a failure set on the recording printer, print returns false. The prompter then
        // shows the printer's reason after a fixed text.
        printer.failure = "no paper";
        QVERIFY(!items.print(2));
        QCOMPARE(ws.prompter().last().text, QString("The items were not printed: no paper"));
    }

    // Item 15 becomes 150 everywhere it is named, and recounts as before.
    void aRenumberedItemKeepsItsHistory() {
        // The recount runs before the renumbering, so the final recount under 150 must reproduce
        // the same 2 packs and 8 units from the moved history.
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        QVERIFY(StockRecount(ws.session()).recount("15"));
        CodeRenumbering codes(ws.session());
        QCOMPARE(codes.item("15").name, QString("PANADOL"));
        // A code nobody uses looks up with a count of 0.
        QCOMPARE(codes.item("150").count, 0LL);
        // refused() false means the renumbering went through. The new name is written along with
        // the new code.
        QVERIFY(!codes.renameItem("15", "150", "PANADOL 500").refused());
        // These tables name the item in an Itemcode column. ChngStock and LastInv use a column
        // called code, so they are checked separately below.
        for (const char* table :
             {"stock", "StCard", "StockReturn", "invoice", "Expiry", "PerOrder", "Return"}) {
            QCOMPARE(ws.db()
                         .value(QString("select count(*) from %1 where Itemcode='15'").arg(table))
                         .toInt(),
                     0);
            QVERIFY(ws.db()
                        .value(QString("select count(*) from %1 where Itemcode='150'").arg(table))
                        .toInt() > 0);
        }
        QCOMPARE(ws.db().value("select code from ChngStock").toString(), QString("150"));
        QCOMPARE(ws.db().value("select code from LastInv").toString(), QString("150"));
        QCOMPARE(ws.db().value("select itemname from stock where Itemcode='150'").toString(),
                 QString("PANADOL 500"));
        QVERIFY(StockRecount(ws.session()).recount("150"));
        QCOMPARE(levelOf(ws, "150"), (QVariantList{2, 8}));
    }

    // The "two items" row relies on the test adding code D twice. The expected titles are taken
    // exactly as the code gives them.
    void aRefusedRenumberingWritesNothing_data() {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("code in use") << "15"
                                     << "16"
                                     << "Item with code : 16 already exist. Can not change"
                                     << "Item not found";
        QTest::newRow("no such item") << "14"
                                      << "140"
                                      << "Item with code : 14 does not exist"
                                      << "Item not found";
        QTest::newRow("two items") << "D"
                                   << "140"
                                   << "2 Items with the code : D exist. Can not change"
                                   << "More than one items";
    }

    // A snapshot is taken from codes() before the renumbering and compared afterwards. Any write
    // to any table naming an item or company code makes the comparison fail.
    void aRefusedRenumberingWritesNothing() {
        QFETCH(QString, previous);
        QFETCH(QString, next);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        addStockItem(ws.db(), {"D", "ONE"});
        addStockItem(ws.db(), {"D", "TWO"});
        const QStringList before = codes(ws);
        const CodeRenumbering::Refusal refusal =
            CodeRenumbering(ws.session()).renameItem(previous, next, "X");
        QCOMPARE(refusal.text, text);
        QCOMPARE(refusal.title, title);
        QCOMPARE(codes(ws), before);
    }

    // The local CodeRenumbering named codes hides the helper function, so the helper is reached as
    // ::codes.
    void aRenumberedCompanyTakesItsItemsAlong() {
        TestWorkstation ws;
        openStockShop(ws);
        addHistory(ws.db());
        CodeRenumbering codes(ws.session());
        const QStringList before = ::codes(ws);
        // Company 2 already exists, so moving company 1 onto code 2 is refused and nothing is
        // written.
        const CodeRenumbering::Refusal taken = codes.renameCompany(1, 2, "GSK");
        QCOMPARE(taken.text, QString("Company with code : 2 already exist. Can not change"));
        QCOMPARE(taken.title, QString("Company code exist"));
        QCOMPARE(::codes(ws), before);
        // Renumbering company 1 to 7 rewrites cmp in stock, StCard, StockReturn, invoice and
        // ChngStock. Item 16 stays with company 2.
        QVERIFY(!codes.renameCompany(1, 7, "GLAXO").refused());
        QCOMPARE(codes.company(7).name, QString("GLAXO"));
        QCOMPARE(codes.company(1).count, 0LL);
        for (const char* table : {"stock", "StCard", "StockReturn", "invoice", "ChngStock"})
            QCOMPARE(
                ws.db().value(QString("select count(*) from %1 where cmp=1").arg(table)).toInt(),
                0);
        QCOMPARE(ws.db().value("select cmp from stock where Itemcode='15'").toInt(), 7);
        QCOMPARE(ws.db().value("select cmp from invoice").toInt(), 7);
        QCOMPARE(ws.db().value("select cmp from stock where Itemcode='16'").toInt(), 2);
    }
    // The company box takes a code of one company; a code two companies share keeps the
    // cursor with the refusal.
    void aTypedCompanyCodeNamesOneCompany_data() {
        // Surrounding spaces are trimmed, so " 2 " finds ABBOTT. An unknown code gives the name
        // "No company" without a refusal. A shared code gives no name and a refusal.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one") << " 2 "
                             << "ABBOTT" << QString();
        QTest::newRow("none") << "8"
                              << "No company" << QString();
        QTest::newRow("shared") << "3" << QString() << "There are 2 companies with the code : 3";
    }

    void aTypedCompanyCodeNamesOneCompany() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        TestWorkstation ws;
        openStockShop(ws);
        // Adds two companies under code 3, which makes code 3 ambiguous for the "shared" row.
        ws.db().run("insert into Company (SNO, Name) values (3, 'ONE'), (3, 'TWO')");
        const StockChange::TypedCompany found = StockChange(ws.session()).typedCompany(typed);
        QCOMPARE(found.name, name);
        QCOMPARE(found.refusal, refusal);
        QCOMPARE(found.refused(), !refusal.isEmpty());
    }

    // Page after page the list gives each listed item once, in the order of the whole list,
    // however a company and a search narrow it; names shared by two items never split an
    // item off or repeat it at a page's end.
    void thePagesTogetherAreTheWholeList_data() {
        // The 250 items carry names ITEM 000 to ITEM 124, two items to each name, and alternate
        // between companies 1 and 2. "item 0" matches ITEM 000 to ITEM 099, which is 200 items.
        // Company 2 with "ITEM 1" matches one item in each of ITEM 100 to ITEM 124, which is 25.
        QTest::addColumn<long long>("company");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("count");
        QTest::newRow("all") << CompanyItems::AllCompanies << QString() << 250;
        QTest::newRow("one company") << 1LL << QString() << 125;
        QTest::newRow("searched") << CompanyItems::AllCompanies << "item 0" << 200;
        QTest::newRow("company and search") << 2LL << "ITEM 1" << 25;
    }

    void thePagesTogetherAreTheWholeList() {
        QFETCH(long long, company);
        QFETCH(QString, search);
        QFETCH(int, count);
        TestWorkstation ws;
        openStockShop(ws);
        {
            // All 250 inserts go into one write transaction, committed at the end of the block.
            WriteTransaction items(ws.db());
            // Two items to each name, their codes in the reverse order of their rows.
            for (int each = 0; each < 250; ++each)
                addStockItem(ws.db(), {QString("C%1").arg(999 - each),
                                       QString("ITEM %1").arg(each / 2, 3, 10, QChar('0')), 1, 0,
                                       10, 0, 100, 120, 1 + each % 2});
            items.commit();
        }
        const CompanyItems list(ws.session());
        QList<QVariantList> paged;
        // Pages are fetched at offsets of PageRows until a short page comes back. If the count is
        // an exact multiple of PageRows, one more fetch returns an empty page and ends the loop.
        for (int offset = 0;; offset += CompanyItems::PageRows) {
            const QList<QVariantList> page = list.page(company, search, offset);
            QVERIFY(page.size() <= CompanyItems::PageRows);
            paged += page;
            if (page.size() < CompanyItems::PageRows)
                break;
        }
        QCOMPARE(paged.size(), count);
        // The pages joined together must equal rows() in full, order included, not just match in
        // count.
        QCOMPARE(paged, list.rows(company, search));
        // Collecting the codes into a set proves no item appears on two pages.
        QSet<QString> codes;
        for (const QVariantList& row : paged)
            codes.insert(row.value(0).toString());
        QCOMPARE(codes.size(), count);
    }

    // Opening the window writes nothing: an item saved without its pack size lists as one
    // unit a pack, and either data check stores that and a sale counter of 0.
    void theDataCheckMendsAnItemWithoutPackSize_data() {
        // Runs the same mending once through the invoicing-side DataCheck and once through
        // StockDataCheck.
        QTest::addColumn<bool>("stockSide");
        QTest::newRow("invoicing") << false;
        QTest::newRow("stock") << true;
    }

    void theDataCheckMendsAnItemWithoutPackSize() {
        QFETCH(bool, stockSide);
        TestWorkstation ws;
        openStockShop(ws);
        // The QVariant() leaves the item's pack size null. UNTSale is nulled as well, so both
        // columns start empty.
        addStockItem(ws.db(), {"15", "PANADOL 500", 2, 0, QVariant()});
        ws.db().run("update stock set UNTSale=null");
        // The UNT column sits third from the end of CompanyItems::columns(). The next line checks
        // its heading, so a reordering of the columns shows up there first.
        const int unt = int(CompanyItems::columns().size()) - 3;
        QCOMPARE(CompanyItems::columns().at(unt).heading, QString("UNT"));
        // The list shows a pack size of 1 while the count below proves the row is still null, so
        // reading the list writes nothing.
        QCOMPARE(CompanyItems(ws.session()).page(1, {}, 0).value(0).value(unt).toInt(), 1);
        QCOMPARE(ws.db()
                     .value("select count(*) from stock where UNT is null and UNTSale is null")
                     .toInt(),
                 1);
        if (stockSide)
            StockDataCheck(ws.session()).run();
        else
            DataCheck(ws.session()).run();
        QCOMPARE(ws.db().rows("select UNT, UNTSale from stock"), (QList<QVariantList>{{1, 0}}));
    }
};

QTEST_GUILESS_MAIN(StockChangeTest)
#include "tst_stockchange.moc"
