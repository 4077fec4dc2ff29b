// The sale report's rules without a screen: the filter of the ticked boxes, the list a page at
// a time with its two totals from the same lines, and the two printed reports.
#include "SaleReportShop.h"
#include "TestWorkstation.h"

#include "base/ScriptedPrompter.h"
#include "reports/SaleReportCommands.h"
#include "reports/SaleReportReports.h"
#include "reports/SaleReportStatements.h"

#include <QTest>

namespace {

using Filter = SaleReportFilter;

// The lines a page shows, as "invoice/code".
QStringList linesOf(const GridContent& grid) {
    // Columns 2 and 3 sit under the InvNo and ItemCode headings, so the return line reads "-1/P1".
    // value() gives an empty text for a short row rather than failing.
    QStringList lines;
    for (const QStringList& row : grid.rows)
        lines << row.value(2) + "/" + row.value(3);
    return lines;
}

// Only the dates are ticked, so every other box stays open. The last day of the month is given
// here, and conditionsBindEveryValueInTheBoxesOrder shows it bound as the next day with a strict
// less-than.
Filter march2026() {
    Filter filter;
    filter.dates = Filter::Dates{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    return filter;
}

// withProfit defaults to true. False turns the ninth list column from Prof into Dis, as
// listShowsSignedAmountsAndProfits checks.
SaleReportRequest requestOf(const Filter& filter, bool withProfit = true) {
    SaleReportRequest request;
    request.filter = filter;
    request.withProfit = withProfit;
    return request;
}

} // namespace

class SaleReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a filter, the invoice/code lines the first page must show in order, and the
    // two totals as text with two decimals. Removing lines changes the totals by their own
    // amounts: nothing ticked gives -80.00, and March gives -110.00 without 90/B2 and 103/P1, so
    // those two lines net 30.00 together.
    void eachTickedBoxNarrowsTheLines_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("netAmount");
        QTest::addColumn<QString>("netProfit");

        QTest::newRow("nothing ticked")
            << Filter() << QStringList{"-1/P1", "90/B2", "101/P1", "101/B2", "102/P1", "103/P1"}
            << "-80.00"
            << "-20.00";
        QTest::newRow("March 2026")
            << march2026() << QStringList{"-1/P1", "101/P1", "101/B2", "102/P1"} << "-110.00"
            << "-24.00";
        // 102/P1 is dated the tenth (row 3 of the March list shows 10-Mar-26) and is saved with a
        // time of day. The next-day strict bound keeps it, while -1/P1 of the twelfth drops out.
        Filter toTheTenth;
        toTheTenth.dates = Filter::Dates{QDate(2026, 3, 1), QDate(2026, 3, 10)};
        QTest::newRow("to the day saved with a time")
            << toTheTenth << QStringList{"101/P1", "101/B2", "102/P1"} << "190.00"
            << "21.00";
        // Both ends are kept, and a negative start is taken as it stands, so the return invoice -1
        // is included.
        Filter invoices;
        invoices.invoices = Filter::Invoices{-1, 101};
        QTest::newRow("invoices -1 to 101")
            << invoices << QStringList{"-1/P1", "90/B2", "101/P1", "101/B2"} << "-130.00"
            << "-27.00";
        // The company is matched on the line (invoice.cmp), not on the invoice header, so one
        // invoice can show some of its lines and drop others, as invoice 101 does here.
        Filter company;
        company.company = 2;
        QTest::newRow("company 2") << company << QStringList{"90/B2", "101/B2"} << "70.00"
                                   << "3.00";
        Filter area;
        area.area = 2;
        QTest::newRow("area 2") << area << QStringList{"102/P1"} << "40.00"
                                << "6.00";
        // The whole account number must match, so only the line of account 10001 comes back.
        Filter customer;
        customer.customer = 10001;
        QTest::newRow("account 10001, not 1000") << customer << QStringList{"102/P1"} << "40.00"
                                                 << "6.00";
        Filter item;
        item.itemCode = "B2";
        QTest::newRow("item B2") << item << QStringList{"90/B2", "101/B2"} << "70.00"
                                 << "3.00";
        // The code is bound as a value, so the quote and the rest are searched as plain text. They
        // match no item, and the totals still show "0.00" rather than an empty text.
        Filter typedQuote;
        typedQuote.itemCode = "P1' or '1'='1";
        QTest::newRow("a quote typed into the code") << typedQuote << QStringList{} << "0.00"
                                                     << "0.00";
        // Ticked boxes are joined with "and", so this row narrows the March lines further to two.
        Filter both = march2026();
        both.company = 1;
        both.customer = 4;
        QTest::newRow("March, company 1, customer 4")
            << both << QStringList{"-1/P1", "101/P1"} << "-200.00"
            << "-30.00";
    }

    // The page and the totals are read by separate calls, and both must describe the same lines.
    // The prompter must record no call, so a valid filter never raises a message.
    void eachTickedBoxNarrowsTheLines() {
        QFETCH(Filter, filter);
        QFETCH(QStringList, lines);
        QFETCH(QString, netAmount);
        QFETCH(QString, netProfit);
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const SaleReportCommands commands(ws.session());
        QCOMPARE(linesOf(commands.page(requestOf(filter), 0)), lines);
        // Totals take only the filter, because the profit-or-discount choice changes a column, not
        // which lines are counted.
        const SaleReportCommands::Totals totals = commands.totals(filter);
        QCOMPARE(totals.netAmount, netAmount);
        QCOMPARE(totals.netProfit, netProfit);
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    // Every box is ticked, so each fragment and its value can be checked in one place. The SQL
    // fragments and their values must stay in the same order, because the placeholders are
    // positional.
    void conditionsBindEveryValueInTheBoxesOrder() {
        Filter filter = march2026();
        filter.invoices = Filter::Invoices{1, 9};
        filter.company = 3;
        filter.area = 12345;
        filter.customer = 10001;
        filter.itemCode = "X'1";
        const ReportStatement condition = filter.condition();
        QCOMPARE(condition.sql, QString(" and invpar.dat>=? and invpar.dat<?"
                                        " and invpar.invno>=? and invpar.invno<=?"
                                        " and invoice.cmp=? and invpar.Terr=?"
                                        " and invpar.Accno=? and invoice.Itemcode=?"));
        // Dates are bound as ISO text, and the end date is moved on one day for the strict bound.
        // Numbers are bound as 64-bit integers, and the item code keeps its quote untouched.
        QCOMPARE(condition.values, (QVariantList{"2026-03-01", "2026-04-01", 1LL, 9LL, 3LL, 12345LL,
                                                 10001LL, QString("X'1")}));
        // Each fragment starts with " and", and an empty filter adds nothing, so the condition can
        // be appended after an existing where clause.
        QVERIFY(Filter().condition().sql.isEmpty());
    }

    // Quantities show as whole numbers, money shows with two decimals, and dates use the dd-MMM-yy
    // form.
    void listShowsSignedAmountsAndProfits() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const SaleReportCommands commands(ws.session());
        const GridContent withProfit = commands.page(requestOf(march2026()), 0);
        QCOMPARE(withProfit.headings, (QStringList{"S.NO", "Dated", "InvNo", "ItemCode", "ItemName",
                                                   "Sale", "Ret", "NetSale", "Prof", "NetAmt"}));
        // The return invoice's line counts against the sale; the line returned in full has no
        // profit.
        QCOMPARE(withProfit.rows.value(0), (QStringList{"1", "12-Mar-26", "-1", "P1", "PANADOL",
                                                        "0", "3", "-3", "-45.00", "-300.00"}));
        // A line sold and returned in full nets 0 in quantity and 0.00 in profit, yet its NetAmt
        // still shows 50.00.
        QCOMPARE(withProfit.rows.value(2),
                 (QStringList{"3", "02-Mar-26", "101", "B2", "BRUFEN SYRUP", "5", "5", "0", "0.00",
                              "50.00"}));
        // This is the 102/P1 line that the "to the day saved with a time" row depends on.
        QCOMPARE(withProfit.rows.value(3).value(1), QString("10-Mar-26"));

        // With withProfit false only the ninth column changes. The 102/P1 line keeps its 40.00
        // amount and shows 2.50 in Dis.
        const GridContent withDiscount = commands.page(requestOf(march2026(), false), 0);
        QCOMPARE(withDiscount.headings.value(8), QString("Dis"));
        QCOMPARE(withDiscount.rows.value(3).mid(8), (QStringList{"2.50", "40.00"}));
    }

    // One header and 2 * PageRows + 50 lines are added to invoice 500, each with its own code C1,
    // C2 and so on. Any repeated or skipped line across pages therefore changes the code count or
    // the distinct-code count.
    void pagesFollowOneAnotherWithoutGapsOrRepeats() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const Database db = ws.db();
        db.run("insert into invpar (invno, dat, Accno, Terr) values (500, '2026-03-20', 4, 1)");
        const int lines = 2 * SaleReportCommands::PageRows + 50;
        // Nbr takes n % 7, so many lines share each value from 0 to 6, and an order by Nbr alone
        // would not fix the paging order.
        for (int n = 1; n <= lines; ++n)
            db.run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, Net, Profit, cmp)"
                   " values (500, ?, ?, 1, 0, 1, 0.5, 1)",
                   {n % 7, QString("C%1").arg(n)});
        const SaleReportCommands commands(ws.session());
        SaleReportRequest request = requestOf(Filter());
        request.filter.invoices = Filter::Invoices{500, 500};
        QStringList codes;
        // The offset steps by PageRows, and each page must start its S.NO at offset + 1, so
        // numbering continues across pages. The loop stops at the first short page: with 450 lines
        // the pages hold 200, 200 and 50.
        for (int offset = 0;; offset += SaleReportCommands::PageRows) {
            const GridContent page = commands.page(request, offset);
            if (!page.rows.isEmpty())
                QCOMPARE(page.rows.constFirst().constFirst(), QString::number(offset + 1));
            for (const QStringList& row : page.rows)
                codes << row.value(3);
            if (page.rows.size() < SaleReportCommands::PageRows)
                break;
        }
        QCOMPARE(codes.size(), lines);
        // The count alone catches gaps. Equal distinct and total counts also rule out a line
        // repeated in place of another.
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), lines);
        // Each line nets 1, so 450 lines total 450.00. Because lines is 2 * PageRows + 50, this
        // also fixes PageRows at 200.
        QCOMPARE(commands.totals(request.filter).netAmount, QString("450.00"));
    }

    void typedInvoiceNumbersMustBeWhole_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("focus");
        using Focus = SaleReportCommands::Focus;
        // A negative whole number is accepted, as with the return invoice -1.
        QTest::newRow("both whole") << "-5"
                                    << "120" << true << int(Focus::None);
        // An empty box is refused, and focus goes to the box that failed.
        QTest::newRow("from empty") << ""
                                    << "120" << false << int(Focus::InvoiceFrom);
        QTest::newRow("to a fraction") << "1"
                                       << "1.5" << false << int(Focus::InvoiceTo);
    }

    // check returns either a request or a focus with no request. A refusal must produce exactly
    // one prompt, and a success must produce none.
    void typedInvoiceNumbersMustBeWhole() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, runs);
        QFETCH(int, focus);
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const SaleReportCommands commands(ws.session());
        SaleReportCommands::Typed typed;
        typed.byInvoice = true;
        typed.invoiceFrom = from;
        typed.invoiceTo = to;
        const SaleReportCommands::Checked checked = commands.check(typed);
        QCOMPARE(checked.request.has_value(), runs);
        QCOMPARE(int(checked.focus), focus);
        QCOMPARE(ws.prompter().calls().size(), runs ? 0 : 1);
        if (runs) {
            QCOMPARE(checked.request->filter.invoices->from, -5);
            QCOMPARE(checked.request->filter.invoices->to, 120);
        } else {
            QCOMPARE(ws.prompter().calls().constFirst().title, QString("Sale Report"));
        }
    }

    // opening supplies the window's starting state: the March date range, 103 as the last invoice,
    // and the area, company and customer lists. Each entry's text is its code, six spaces and its
    // name, kept in the case it is stored in.
    void chosenEntriesGiveTheirOwnCodes() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const SaleReportCommands commands(ws.session());
        const SaleReportCommands::Opening opening = commands.opening();
        QCOMPARE(opening.from, QDate(2026, 3, 1));
        QCOMPARE(opening.to, QDate(2026, 3, 31));
        QCOMPARE(opening.lastInvoice, 103);
        QCOMPARE(opening.areas.size(), 2);
        QCOMPARE(opening.areas[1].text, QString("2      SOUTH"));
        QCOMPARE(opening.companies[0].text, QString("1      abbott"));
        // By name: BILAL MEDICOS, CITY CLINIC, AKRAM TRADERS sorted.
        QCOMPARE(opening.customers.size(), 3);
        QCOMPARE(opening.customers[1].text, QString("10001      BILAL MEDICOS"));
        QCOMPARE(opening.customers[1].code, 10001);

        // check takes the codes from the chosen entries, not from their texts, and keeps the
        // company entry's text for the printed heading. It looks up PANADOL from the code P1.
        // Dates were left unticked, so no date range is set.
        SaleReportCommands::Typed typed;
        typed.byCustomer = true;
        typed.customer = opening.customers[1];
        typed.byCompany = true;
        typed.company = opening.companies[0];
        typed.byItem = true;
        typed.itemCode = "P1";
        const auto checked = commands.check(typed);
        QVERIFY(checked.request);
        QCOMPARE(*checked.request->filter.customer, 10001);
        QCOMPARE(*checked.request->filter.company, 1);
        QCOMPARE(checked.request->companyEntry, QString("1      abbott"));
        QCOMPARE(checked.request->itemName, QString("PANADOL"));
        QVERIFY(!checked.request->filter.dates);

        // A ticked list with nothing in it runs nothing.
        SaleReportCommands::Typed empty;
        // Area is ticked but no entry is chosen, so check refuses, points focus at the area list
        // and raises one prompt.
        empty.byArea = true;
        const auto refused = commands.check(empty);
        QVERIFY(!refused.request);
        QCOMPARE(int(refused.focus), int(SaleReportCommands::Focus::Area));
        QCOMPARE(ws.prompter().calls().size(), 1);
    }

    // Report 2 is exercised only with profit.
    void reportsPrintEachValueUnderItsHeading_data() {
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("withProfit");
        QTest::newRow("Report 1 with profit") << false << true;
        QTest::newRow("Report 1 with discount") << false << false;
        QTest::newRow("Report 2 with profit") << true << true;
    }

    // The report is built from a request for customer 4 in March and read with its own defaults.
    // The document is then laid out with the workstation clock, which supplies the reporting date.
    // The customer entry is given in lower case but printed in upper case.
    void reportsPrintEachValueUnderItsHeading() {
        QFETCH(bool, second);
        QFETCH(bool, withProfit);
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const SaleReportCommands commands(ws.session());
        SaleReportRequest request = requestOf(march2026(), withProfit);
        request.filter.customer = 4;
        request.customerEntry = "4      akram traders";
        const ReportDescription report =
            second ? commands.secondReport(request) : commands.firstReport(request);
        QCOMPARE(report.name, QString(second ? "rptSaleD" : "rptSale"));
        const Database db = ws.db();
        const ReportResult rows = report.read(db, report.defaults);
        const ReportDocument document = report.document(db, report.defaults, rows, ws.clock());
        QVERIFY(document.has("LbTitle"));
        QCOMPARE(document.text("LbTitle"), QString("S A L E   R E P O R T"));
        QCOMPARE(document.text("Label10"),
                 QString("From Date : 01-Mar-2026   To Date : 31-Mar-2026"));
        QCOMPARE(document.text("Label11"), QString("Inv No #   All "));
        QCOMPARE(document.text("Label12"), QString("Area : All"));
        QCOMPARE(document.text("Label13"), QString("Company : All"));
        QCOMPARE(document.text("Label14"), QString("Customer : 4      AKRAM TRADERS"));
        QCOMPARE(document.text("Label16"), QString("ItemName : All"));
        QCOMPARE(document.text("Label17"), QString("Reporting Date : March 31, 2026"));

        // The headings fill Head1 to Head9 in this order, and Report 2 adds Retail as Head10.
        QStringList headings{"Dated",     "Inv No",     "Code",
                             "Item Name", "Sale Qty",   "Return",
                             "Net Sale",  "Net Amount", withProfit ? "Profit" : "Disc"};
        if (second)
            headings << "Retail";
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(document.text(QString("Head%1").arg(i + 1)), headings[i]);
        // The first printed row is the return line. Its ninth value is the -45.00 profit or a 0.00
        // discount, and Report 2 adds a retail price of 100.00.
        QStringList returned{"12-Mar-26", "-1",      "P1",
                             "PANADOL",   "0",       "3",
                             "-3",        "-300.00", withProfit ? "-45.00" : "0.00"};
        if (second)
            returned << "100.00";
        // Customer 4 has three March lines: -1/P1 and 101/P1 together give -200.00, and 101/B2
        // adds 50.00, so Total8 is -150.00.
        QCOMPARE(document.rowCount(), 3);
        QCOMPARE(document.row(0), returned);
        QCOMPARE(document.text("LbAmountTotal"), QString("Amount Total :"));
        QCOMPARE(document.text("Total8"), QString("-150.00"));
        // The profit total -30.00 prints only with profit. With discount the cell is left empty.
        QCOMPARE(document.text("Total9"), withProfit ? QString("-30.00") : QString());
        QCOMPARE(document.has("Label25"), second);
        if (second) {
            // 5.00 % of the -150.00 total is -7.50.
            QCOMPARE(document.text("Label24"), QString("Hospital Share 5.00 % ="));
            QCOMPARE(document.text("Label25"), QString("-7.50"));
        }
    }

    // headingLines is checked alone with a fixed reporting date. Without dates it says "Date:
    // All", it prints the invoice range, upper-cases the chosen entries and writes the item as
    // code, colon and name.
    void headingSaysEveryChosenFilter() {
        SaleReportRequest request;
        request.filter.invoices = Filter::Invoices{-3, 120};
        request.filter.area = 2;
        request.areaEntry = "2      south";
        request.filter.company = 1;
        request.companyEntry = "1      abbott";
        request.filter.itemCode = "P1";
        request.itemName = "PANADOL";
        QStringList texts;
        for (const auto& [label, text] :
             SaleReportReports::headingLines(request, QDate(2026, 1, 5)))
            texts << label + "=" + text;
        QCOMPARE(texts,
                 (QStringList{"Label10=Date:  All", "Label11=From Inv No # -3  To Inv No # 120",
                              "Label12=Area : 2      SOUTH", "Label13=Company : 1      ABBOTT",
                              "Label14=Customer : All", "Label16=Item Name : P1: PANADOL",
                              "Label17=Reporting Date : January 05, 2026"}));
        // 5 % of 1234.5 is 61.725, which prints as 61.73.
        QCOMPARE(SaleReportReports::hospitalShare(1234.5), QString("61.73"));
    }
};

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SaleReportTest)
#include "tst_salereport.moc"
