// The stock and account reports of the "&Report" menu: what each reads (an empty or 0 `UNT`
// as one unit, only closings with invoices, only companies with items), the stock summary set
// out in three columns in memory however few the items, the printed layouts' headings, counts
// and totals, and each menu command opening its report at 1366x768.
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "printing/ReportCsv.h"
#include "reports/AccountListReports.h"
#include "reports/ShortListReport.h"
#include "reports/StockReports.h"
#include "reports/StockSummaryReport.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace {

// Runs the same parameterised statement once per row, binding each row's values in order.
void insertMenuRows(const Database& db, const QString& sql, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        db.run(sql, row);
}

// Companies 1 (ABBOTT, three items), 2 (GETZ, one item) and 3 (no items); items with 10, 0
// and no units to a pack; parties, customers in two cities and three closings.
void fillMenuShop(TestWorkstation& ws) {
    // Creates a fresh shop database first, so the inserts below land in empty tables.
    ws.createShop();
    const Database db = ws.db();
    insertMenuRows(db, "insert into Company (SNO, Name) values (?, ?)",
                   {{1, "ABBOTT"}, {2, "GETZ"}, {3, "ZAFA"}});
    // Stock holds whole packs, strp the loose units, UNT the units per pack, and perpr the
    // purchase price. MinQty is the short-list threshold. A2 has UNT 0 and A3 has none, to
    // exercise the one-unit rule.
    insertMenuRows(db,
                   "insert into stock (Itemcode, itemname, TradePrice, Retail, stp, perpr, stax,"
                   " Stock, strp, UNT, cmp, Batch, MinQty) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                   " ?, ?, ?)",
                   {{"A1", "panadol", 12.0, 14.0, 13.0, 10.0, 1.0, 2, 5, 10, 1, "B1", 5},
                    {"A2", "brufen", 22.0, 25.0, 23.0, 20.0, 2.0, 3, 1, 0, 1, "B2", 1},
                    {"A3", "calpol", 8.0, 9.0, 8.5, 6.0, 0.0, 0, 2, QVariant(), 1, "B3", 0},
                    {"G1", "amoxil", 30.0, 33.0, 31.0, 25.0, 0.5, -1, 0, 1, 2, "G", 0}});
    insertMenuRows(db, "insert into topay (accno, Name, Amt) values (?, ?, ?)",
                   {{7, "KHAN TRADERS", 1500.25}, {3, "ALI & SONS", 99.5}});
    insertMenuRows(db,
                   "insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?,"
                   " ?, ?)",
                   {{4, "AKRAM", "MALL ROAD", "LAHORE", 250.5},
                    {9, "BILAL", "SADDAR", "KARACHI", 10.0},
                    {5, "ZAHID", "CANAL", "LAHORE", -40.0}});
    // The closings are inserted out of order (2 before 1), and closing 3 has no invoices. Both
    // feed the ordering and filtering checks later.
    insertMenuRows(
        db,
        "insert into Closing (sno, DatStart, DatEnd, Days, Sale, Profit, Stock,"
        " Customer, Company, Assets, Liab, Invoices) values (?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?)",
        {{2, "2025-07-01", "2025-12-31", 184, 9000.0, 900.0, 40, 12, 5, 700.0, 300.0, 55},
         {1, "2025-01-01", "2025-06-30", 181, 5000.0, 500.0, 30, 10, 4, 600.0, 200.0, 31},
         {3, "2026-01-01", "2026-01-31", 31, 0.0, 0.0, 0, 0, 0, 0.0, 0.0, 0}});
}

// Gathers one column's display texts top to bottom, so whole columns and their order can be
// compared in one step.
QStringList columnTexts(const ReportResult& rows, int column) {
    QStringList texts;
    for (long long row = 0; row < rows.rowCount(); ++row)
        texts << rows.text(row, column);
    return texts;
}

// Reads and lays out with the same parameters, mirroring how a report window builds its printout.
ReportDocument documentOf(TestWorkstation& ws, const ReportDescription& report,
                          const ReportParameters& parameters) {
    const Database db = ws.db();
    return report.document(db, parameters, report.read(db, parameters), ws.clock());
}

// Printed headings are named Head1, Head2 and so on, 1-based, so count gives how many to collect.
QStringList headingsOf(const ReportDocument& document, int count) {
    QStringList headings;
    for (int i = 1; i <= count; ++i)
        headings << document.text(QString("Head%1").arg(i));
    return headings;
}

// Rows carry code, name and a quantity equal to their index. For example, row 3 is C3, "item 3",
// 3. This lets the arrangement test match each stock to its name.
ReportData itemsNamed(int count) {
    ReportData items;
    items.columns = {"Itemcode", "itemname", "Qty"};
    for (int i = 1; i <= count; ++i)
        items.rows << QVariantList{QString("C%1").arg(i), QString("item %1").arg(i), i};
    return items;
}

} // namespace

class MenuReportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Two packs and five loose units at 10 a pack: 25 with ten units to a pack, and with none
    // or 0 the loose units count as packs (70); brufen 3 packs and 1 unit of 0 (80).
    void amountsCountAPackOfNoUnitsAsOne_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("codeColumn");
        QTest::addColumn<int>("amountColumn");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        // Worked amounts: A1 is 2×10 + 5/10×10 = 25, A2 is 3×20 + 1×20 = 80, A3 is 2×6 = 12 and G1
        // is -1×25 = -25, for a total of 92. StockRep lists rows in item-name order, while TotStk
        // lists them in code order.
        QTest::newRow("stock amounts")
            << "StockRep" << 0 << 7 << QStringList{"G1", "A2", "A3", "A1"}
            << QStringList{"-25.00", "80.00", "12.00", "25.00"} << "92.00";
        QTest::newRow("total stock") << "TotStk" << 0 << 7 << QStringList{"A1", "A2", "A3", "G1"}
                                     << QStringList{"25.00", "80.00", "12.00", "-25.00"} << "92.00";
        // The thermal layout has no code column, so -1 skips the code check and only the amounts
        // in column 5 are compared.
        QTest::newRow("thermal") << "StockThermal" << -1 << 5 << QStringList{}
                                 << QStringList{"-25.00", "80.00", "12.00", "25.00"} << "92.00";
    }

    void amountsCountAPackOfNoUnitsAsOne() {
        QFETCH(QString, report);
        QFETCH(int, codeColumn);
        QFETCH(int, amountColumn);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        TestWorkstation ws;
        fillMenuShop(ws);
        // The row's name picks the builder. Both StockRep and StockThermal come from stockAmount,
        // with the flag choosing the thermal layout.
        const ReportDescription made = report == "TotStk"
                                           ? StockReports::totalStock()
                                           : StockReports::stockAmount(report == "StockThermal");
        QCOMPARE(made.name, report);
        const ReportResult rows = made.read(ws.db(), made.defaults);
        if (codeColumn >= 0)
            QCOMPARE(columnTexts(rows, codeColumn), codes);
        QCOMPARE(columnTexts(rows, amountColumn), amounts);
        QCOMPARE(rows.totalText(amountColumn), total);
        const ReportDocument document = documentOf(ws, made, made.defaults);
        // Printed total fields are named 1-based, so the amount column 7 is checked as Total8.
        QCOMPARE(document.text(QString("Total%1").arg(amountColumn + 1)), total);
    }

    // Each item's value is 0.125, shown 0.13: the total is what the rows show added, 0.39, on
    // the grid, the printout and the spreadsheet alike, not the 0.38 of the values as read.
    void totalsAddTheRowsAsShown_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("amountColumn");
        QTest::newRow("stock amounts") << "StockRep" << 7;
        QTest::newRow("total stock") << "TotStk" << 7;
        QTest::newRow("thermal") << "StockThermal" << 5;
    }
    void totalsAddTheRowsAsShown() {
        QFETCH(QString, report);
        QFETCH(int, amountColumn);
        TestWorkstation ws;
        ws.createShop();
        // Each item is one pack at 0.125 with UNT 1 and no loose units, so every value read is
        // exactly 0.125.
        insertMenuRows(ws.db(),
                       "insert into stock (Itemcode, itemname, perpr, stax, Stock, strp, UNT)"
                       " values (?, ?, 0.125, 0, 1, 0, 1)",
                       {{"X1", "one"}, {"X2", "two"}, {"X3", "three"}});
        const ReportDescription made = report == "TotStk"
                                           ? StockReports::totalStock()
                                           : StockReports::stockAmount(report == "StockThermal");
        const ReportResult rows = made.read(ws.db(), made.defaults);
        QCOMPARE(columnTexts(rows, amountColumn), QStringList({"0.13", "0.13", "0.13"}));
        QCOMPARE(rows.totalText(amountColumn), QString("0.39"));
        QCOMPARE(documentOf(ws, made, made.defaults).text(QString("Total%1").arg(amountColumn + 1)),
                 QString("0.39"));
        double exported = 0;
        // SkipEmptyParts drops the empty piece after a trailing newline, and mid(1) skips the
        // heading line, so only data lines are summed.
        const QStringList lines = ReportCsv::text(rows).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1))
            exported += line.split(',').value(amountColumn).remove('"').toDouble();
        QCOMPARE(QString::number(exported, 'f', 2), QString("0.39"));
    }

    void stockListsPrintTheirColumns_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("page");
        // Row 0 is the first item in each layout's order: by name for StockRep, thermal and the
        // short list, by code for TotStk, and by number for companies and closings.
        QTest::newRow("stock amounts")
            << "StockRep"
            << "Stock Details" << QStringList{"Code",   "Item Name:", "Retail", "Purchase Price",
                                              "Stock:", "Loose",      "S.Tax",  "Amount"}
            << QStringList{"G1", "amoxil", "33.00", "25.00", "-1", "0", "0.50", "-25.00"}
            << " Page No: 1";
        QTest::newRow("thermal") << "StockThermal"
                                 << "Stock Details"
                                 << QStringList{"Name:", "Retail", "Purch", "Stock:", "LS", "Net"}
                                 << QStringList{"amoxil", "33.00", "25.00", "-1", "0", "-25.00"}
                                 << "Page:  1/1";
        // Every column the statement reads, under the heading that names it.
        QTest::newRow("total stock")
            << "TotStk"
            << "TOTAL STOCK DETAILS"
            << QStringList{"Code",          "Name",  "Trade Price", "Stock",
                           "PurchasePrice", "stax:", "Units",       "Amount"}
            << QStringList{"A1", "panadol", "12.00", "2", "10.00", "1.00", "5", "25.00"}
            << "Page 1 of 1";
        QTest::newRow("short list")
            << "SLTStock"
            << "Short Listed Items"
            << QStringList{"ItemCode:", "ItemName:", "Trade Price:", "Stock:", "Perchase"}
            << QStringList{"G1", "amoxil", "30.00", "-1", "25.00"} << " Page No: 1";
        QTest::newRow("company list")
            << "ComR"
            << "Company List" << QStringList{"Code", "Company Name", "Items"}
            << QStringList{"1", "ABBOTT", "3"} << "Page 1 of 1";
        // Closing 1 comes first although it was inserted after 2, so the report sorts by SNO.
        // Dates print day-month-year.
        QTest::newRow("closings") << "RptClose"
                                  << "CLOSING REPORTS"
                                  << QStringList{"SNO:",    "DatStart:", "DatEnd:",  "Days:",
                                                 "Profit:", "Sale:",     "Assets:",  "Liab:",
                                                 "Stock:",  "Customer:", "Company:", "Invoices:"}
                                  << QStringList{"1",      "01-01-2025", "30-06-2025", "181",
                                                 "500.00", "5000.00",    "600.00",     "200.00",
                                                 "30",     "10",         "4",          "31"}
                                  << "Page 1 of 1";
    }

    void stockListsPrintTheirColumns() {
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, page);
        TestWorkstation ws;
        fillMenuShop(ws);
        const QHash<QString, ReportDescription> reports{
            {"StockRep", StockReports::stockAmount(false)},
            {"StockThermal", StockReports::stockAmount(true)},
            {"TotStk", StockReports::totalStock()},
            {"SLTStock", ShortListReport::description()},
            {"ComR", StockReports::companyList()},
            {"RptClose", AccountListReports::closings()},
        };
        // value() returns a default description for an unknown key. Every data row uses one of the
        // keys above.
        const ReportDescription made = reports.value(report);
        const ReportDocument document = documentOf(ws, made, made.defaults);
        QCOMPARE(document.text("LbTitle"), title);
        QCOMPARE(headingsOf(document, headings.size()), headings);
        QCOMPARE(document.row(0), firstRow);
        QCOMPARE(document.text("LbPage"), page);
    }

    void countsAndTotalsOfTheLists() {
        TestWorkstation ws;
        fillMenuShop(ws);
        // Only the companies with items, each with its count.
        const ReportDocument companies =
            documentOf(ws, StockReports::companyList(), ReportParameters());
        // Company 3 has no items, so only two companies are listed. Total3 adds their item counts:
        // 3 + 1 = 4.
        QCOMPARE(companies.rowCount(), 2);
        QCOMPARE(companies.row(1), (QStringList{"2", "GETZ", "1"}));
        QCOMPARE(companies.text("LbCompanies"), QString("Companies:"));
        QCOMPARE(companies.text("TotCompanies"), QString("2"));
        QCOMPARE(companies.text("Total3"), QString("4"));

        const ReportDocument total = documentOf(ws, StockReports::totalStock(), {});
        QCOMPARE(total.text("LbItems"), QString("Total Items:"));
        QCOMPARE(total.text("TotItems"), QString("4"));

        // At or below the minimum: panadol (2 of 5), calpol (0 of 0), amoxil (-1 of 0).
        const ReportResult shortList =
            ShortListReport::description().read(ws.db(), ReportParameters());
        // The short list keeps items whose stock is at or below MinQty, so A2 (3 against 1) drops
        // out. The rest come in item-name order.
        QCOMPARE(columnTexts(shortList, 0), (QStringList{"G1", "A3", "A1"}));

        // Closings without invoices are left out; each value under its own heading.
        const ReportResult closings = AccountListReports::closings().read(ws.db(), {});
        // Closing 3 records 0 invoices and is left out. Column 11 is Invoices, showing 31 and 55
        // for closings 1 and 2.
        QCOMPARE(columnTexts(closings, 0), (QStringList{"1", "2"}));
        QCOMPARE(columnTexts(closings, 11), (QStringList{"31", "55"}));

        const ReportDescription payable = AccountListReports::partyAccounts();
        const ReportDocument parties = documentOf(ws, payable, payable.defaults);
        QCOMPARE(parties.text("LbTitle"), QString("AMOUNT PAYABLE"));
        QCOMPARE(headingsOf(parties, 3), (QStringList{"Acc No", "Name", "Amount"}));
        QCOMPARE(parties.row(0), (QStringList{"3", "ALI & SONS", "99.50"}));
        QCOMPARE(parties.text("LbTotal"), QString("TOTAL"));
        QCOMPARE(parties.text("LbNumber"), QString("Total Parties : 2"));
        // The total adds both parties' amounts: 1500.25 + 99.50 = 1599.75.
        QCOMPARE(parties.text("Total3"), QString("1599.75"));
    }

    void companyStockNamesTheCompanyPicked_data() {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("total");
        // The totals match packs × (purchase price + sales tax) with loose units ignored. For
        // company 1 that is 2×11 + 3×22 + 0×6 = 88. For company 2 it is -1×25.5 = -25.50.
        QTest::newRow("first at first") << QVariant(1LL) << "Code : 1     Comp Name : ABBOTT"
                                        << QStringList{"A2", "A3", "A1"} << "88.00";
        QTest::newRow("other") << QVariant(2LL) << "Code : 2     Comp Name : GETZ"
                               << QStringList{"G1"} << "-25.50";
        // An unknown code still prints its number, with a blank name, no rows, an item count of 0
        // and a total of 0.00.
        QTest::newRow("unknown") << QVariant(9LL) << "Code : 9     Comp Name : " << QStringList{}
                                 << "0.00";
    }

    void companyStockNamesTheCompanyPicked() {
        QFETCH(QVariant, code);
        QFETCH(QString, line);
        QFETCH(QStringList, items);
        QFETCH(QString, total);
        TestWorkstation ws;
        fillMenuShop(ws);
        const ReportDescription report = StockReports::companyStock();
        // The report asks for exactly one value, chosen from a pick list. The test sets that value
        // directly through parameters.code.
        QCOMPARE(report.asks.size(), 1);
        QCOMPARE(report.asks[0].kind, ReportAsk::Kind::Pick);
        ReportParameters parameters = report.defaults;
        // The code is stored as a long long, the same type the picker test later reads back with
        // toLongLong.
        parameters.code = code;
        const ReportResult rows = report.read(ws.db(), parameters);
        QCOMPARE(columnTexts(rows, 0), items);
        const ReportDocument document = documentOf(ws, report, parameters);
        QCOMPARE(document.text("LbTitle"), QString("COMPANY WISE STOCK"));
        QCOMPARE(document.text("Label12"), line);
        QCOMPARE(headingsOf(document, 9),
                 (QStringList{"Itemcode:", "ITEMNAME:", "BATCH:", "Cost Pr", "TP",
                              "Stock:", "STP:", "Stax:", "Total:"}));
        QCOMPARE(document.text("TotItems"), QString::number(items.size()));
        QCOMPARE(document.text("Total9"), total);
    }

    void areaCustomersCloseEachCity() {
        TestWorkstation ws;
        fillMenuShop(ws);
        const ReportDescription report = AccountListReports::areaCustomers();
        const ReportDocument document = documentOf(ws, report, report.defaults);
        QCOMPARE(document.text("LbTitle"), QString("AREA WISE CUSTOMER DETAILS"));
        // of() returns every item printed under that name, so the city headers and per-city totals
        // appear once per group, in city order.
        const QList<ReportItem> cities = document.of("TxtCity");
        QCOMPARE(cities.size(), 2);
        QCOMPARE(cities[0].text, QString("KARACHI"));
        QCOMPARE(cities[1].text, QString("LAHORE"));
        const QList<ReportItem> totals = document.of("CityTotal");
        QCOMPARE(totals.size(), 2);
        // The second city's total adds its two balances, 250.50 and -40.00, to give 210.50. Adding
        // the other city's 10.00 gives the grand total of 220.50.
        QCOMPARE(totals[1].text, QString("210.50"));
        QCOMPARE(document.of("CityCustomers")[1].text, QString("2"));
        QCOMPARE(document.text("TotCustomers"), QString("3"));
        QCOMPARE(document.text("LbCustomers"), QString("Cutomers:"));
        QCOMPARE(document.text("Total5"), QString("220.50"));
    }

    void stockBeforeTodayCountsItsRows() {
        TestWorkstation ws;
        fillMenuShop(ws);
        // The YesterDay table is filled only here, which is why the menu test expects zero rows
        // for this report.
        ws.db().run("insert into YesterDay (itemcode, itemname, stock, tradeprice, disc, stp,"
                    " perpr) values ('A1', 'panadol', 7, 12, 1.5, 13, 10)");
        const ReportDescription report = StockReports::stockBeforeToday();
        const ReportDocument document = documentOf(ws, report, report.defaults);
        QCOMPARE(document.text("LbTitle"), QString("STOCK LIST BEFORE TODAY"));
        QCOMPARE(headingsOf(document, 7),
                 (QStringList{"Code", "Name", "Stock:", "T.P.", "Disc:", "STP:", "PerPr:"}));
        QCOMPARE(document.row(0),
                 (QStringList{"A1", "panadol", "7", "12.00", "1.50", "13.00", "10.00"}));
        QCOMPARE(document.text("LbTotalItems"), QString("Total Items  :  1"));
    }

    // n items: the first column takes n/3 and the remainder, the others n/3 each.
    void summaryFillsColumnsTopToBottom_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::addColumn<QStringList>("secondColumn");
        QTest::addColumn<QStringList>("thirdColumn");
        QTest::newRow("none") << 0 << QStringList{} << QStringList{} << QStringList{};
        // With two items, n/3 is 0, so the first column takes the remainder of 2. The other
        // columns are padded with empty strings to the same row count.
        QTest::newRow("two") << 2 << QStringList{"ITEM 1", "ITEM 2"} << QStringList{"", ""}
                             << QStringList{"", ""};
        QTest::newRow("four") << 4 << QStringList{"ITEM 1", "ITEM 2"} << QStringList{"ITEM 3", ""}
                              << QStringList{"ITEM 4", ""};
        QTest::newRow("nine") << 9 << QStringList{"ITEM 1", "ITEM 2", "ITEM 3"}
                              << QStringList{"ITEM 4", "ITEM 5", "ITEM 6"}
                              << QStringList{"ITEM 7", "ITEM 8", "ITEM 9"};
        // With ten items, n/3 is 3 and the remainder is 1, so the first column holds four names
        // and the others hold three plus a blank.
        QTest::newRow("ten") << 10 << QStringList{"ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4"}
                             << QStringList{"ITEM 5", "ITEM 6", "ITEM 7", ""}
                             << QStringList{"ITEM 8", "ITEM 9", "ITEM 10", ""};
        QTest::newRow("eleven") << 11
                                << QStringList{"ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4", "ITEM 5"}
                                << QStringList{"ITEM 6", "ITEM 7", "ITEM 8", "", ""}
                                << QStringList{"ITEM 9", "ITEM 10", "ITEM 11", "", ""};
    }

    void summaryFillsColumnsTopToBottom() {
        QFETCH(int, items);
        QFETCH(QStringList, firstColumn);
        QFETCH(QStringList, secondColumn);
        QFETCH(QStringList, thirdColumn);
        // The arrangement upper-cases names. Each output row holds three name and stock pairs, in
        // Part and N order.
        const ReportData arranged = StockSummaryReport::arrange(itemsNamed(items));
        QCOMPARE(arranged.columns, (QStringList{"Part1", "N1", "Part2", "N2", "Part3", "N3"}));
        const QList<QStringList> expected{firstColumn, secondColumn, thirdColumn};
        for (int part = 0; part < 3; ++part) {
            QStringList names;
            for (const QVariantList& row : arranged.rows)
                names << row.value(2 * part).toString();
            QCOMPARE(names, expected[part]);
        }
        // Each name keeps its own stock beside it; an empty place has none.
        for (const QVariantList& row : arranged.rows)
            for (int part = 0; part < 3; ++part)
                QCOMPARE(row.value(2 * part + 1).toString(),
                         row.value(2 * part).toString().section(' ', 1));
    }

    void summaryReadsOnceAndPrintsFewItems_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QList<QStringList>>("rows");
        // All four items give a first column of 1 + 1 = 2, so there are two rows, and the second
        // row has only the first place filled.
        QTest::newRow("all") << false
                             << QList<QStringList>{{"AMOXIL", "-1", "CALPOL", "0", "PANADOL", "2"},
                                                   {"BRUFEN", "3", "", "", "", ""}};
        // Present stock drops the item with zero stock but keeps the one at -1. The three
        // remaining items fit on a single row.
        QTest::newRow("present") << true
                                 << QList<QStringList>{
                                        {"AMOXIL", "-1", "BRUFEN", "3", "PANADOL", "2"}};
    }

    void summaryReadsOnceAndPrintsFewItems() {
        QFETCH(bool, present);
        QFETCH(QList<QStringList>, rows);
        TestWorkstation ws;
        fillMenuShop(ws);
        const ReportDescription report = StockSummaryReport::description(present);
        const ReportDocument document = documentOf(ws, report, report.defaults);
        QCOMPARE(document.text("LbTitle"), QString("STOCK SUMMARY REPORT"));
        QCOMPARE(headingsOf(document, 6),
                 (QStringList{"Item Name", "Stock", "Item Name", "Stock", "Item Name", "Stock"}));
        QCOMPARE(document.rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(document.row(row), rows[row]);
        QCOMPARE(document.text("LbPage"), QString("Page No: 1"));
        QCOMPARE(document.text("LbPages"), QString("Total Pages 1"));
        // A count of 0 shows that making the summary writes nothing to the Summary table.
        QCOMPARE(ws.db().value("select count(*) from Summary").toLongLong(), 0LL);
    }

    void thermalLayoutOnlyUnderDirectPrinting_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("invoicePrinting");
        QTest::addColumn<bool>("thermal");
        // Only print style 5 combined with invoice printing choice 0 selects the thermal stock
        // layout. Changing either value alone turns it off.
        QTest::newRow("thermal style, direct") << 5 << 0 << true;
        QTest::newRow("thermal style, report view") << 5 << 1 << false;
        QTest::newRow("other style, direct") << 4 << 0 << false;
    }

    void thermalLayoutOnlyUnderDirectPrinting() {
        QFETCH(int, style);
        QFETCH(int, invoicePrinting);
        QFETCH(bool, thermal);
        TestWorkstation ws;
        fillMenuShop(ws);
        SettingsStore(ws.db()).write(SettingsRow::PrintStyle, style);
        OptionSwitches(ws.session()).choose(OptionSwitches::InvoicePrinting, invoicePrinting);
        QCOMPARE(StockReports::thermalStockAmount(ws.session()), thermal);
    }

    void eachMenuCommandOpensItsReport_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("rows");
        // The expected row counts follow from the shop data above. Company-wise reads company 1's
        // three items by default, and before-today reads none because YesterDay is empty.
        QTest::newRow("company") << "Company &Wise Report"
                                 << "CompStock" << 3;
        QTest::newRow("areas") << "&Area wise Customers"
                               << "CustTerr" << 3;
        QTest::newRow("companies") << "Company List"
                                   << "ComR" << 2;
        QTest::newRow("short") << "&Short Listed"
                               << "SLTStock" << 3;
        QTest::newRow("amounts") << "Stock &Amount Details"
                                 << "StockRep" << 4;
        QTest::newRow("total") << "&Total Stock"
                               << "TotStk" << 4;
        QTest::newRow("summary all") << "All Stock"
                                     << "StkSmry" << 2;
        QTest::newRow("summary present") << "Present Stock"
                                         << "StkSmry" << 1;
        QTest::newRow("before today") << "Stock &Before Today"
                                      << "RPTYester" << 0;
        QTest::newRow("closings") << "Cl&osing Report"
                                  << "RptClose" << 2;
        QTest::newRow("parties") << "&Party Accounts Details"
                                 << "RPTPay" << 2;
    }

    void eachMenuCommandOpensItsReport() {
        QFETCH(QString, command);
        QFETCH(QString, layout);
        QFETCH(int, rows);
        TestWorkstation ws;
        fillMenuShop(ws);
        const auto main = openShopScreen(ws);
        QAction* action = main->commandAction(command);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        ReportWindow* report = main->findChild<ReportWindow*>();
        QVERIFY(report);
        // Each report opens as an MDI sub-window, and that sub-window is maximized.
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
        QVERIFY(report->parentWidget()->isMaximized());
        QCOMPARE(report->description().name, layout);
        // Reading is asynchronous, so QTRY waits before the rows are counted.
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().rowCount(), rows);
        QVERIFY(ws.prompter().calls().isEmpty());
        // Every column wide enough to read its heading.
        ReportGrid* view = report->grid();
        QVERIFY(view);
        const QFontMetrics metrics(view->font());
        // The view's columns sit one to the right of the description's, so description column i is
        // measured at view column i + 1. The heading is passed as the failure message.
        for (int column = 0; column < report->description().columns.size(); ++column)
            QVERIFY2(view->columnWidth(column + 1) >=
                         metrics.horizontalAdvance(report->description().columns[column].heading),
                     qPrintable(report->description().columns[column].heading));
    }

    // The company is picked on the report's bar; the next one down reads its own items.
    void companyWiseReportReadsTheCompanyPicked() {
        TestWorkstation ws;
        fillMenuShop(ws);
        const auto main = openShopScreen(ws);
        main->commandAction("Company &Wise Report")->trigger();
        ReportWindow* report = main->findChild<ReportWindow*>();
        QVERIFY(report);
        QTRY_VERIFY(!report->reading());
        auto* companies = report->findChild<QComboBox*>();
        QVERIFY(companies);
        // The picker shows code and name separated by two spaces, starting on the first company.
        QCOMPARE(companies->currentText(), QString("1  ABBOTT"));
        companies->setFocus();
        QTest::keyClick(companies, Qt::Key_Down);
        // Moving down one entry changes the report's parameters to code 2. That change triggers a
        // new read, which is polled until it completes with a single row.
        QTRY_COMPARE(report->parameters().code.toLongLong(), 2LL);
        QTRY_VERIFY(!report->reading() && report->rows().rowCount() == 1);
        QCOMPARE(report->rows().text(0, 0), QString("G1"));
    }
};

QTEST_MAIN(MenuReportsTest)
#include "tst_menureports.moc"
