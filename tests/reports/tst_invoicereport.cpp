// The invoice report: its opening numbers, the invoices' lines with their signed amounts, the
// printed `rptInvSummary`, and the window inside the main window at 1366x768.
#include "SaleReportShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "reports/InvoiceReportCommands.h"
#include "reports/windows/InvoiceReportWindow.h"
#include "widgets/ReportWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

using Filter = SaleReportFilter;

Filter marchInvoices(long long from, long long to) {
    Filter filter;
    filter.dates = Filter::Dates{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    filter.invoices = Filter::Invoices{from, to};
    return filter;
}

} // namespace

class InvoiceReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The opening range runs from the first positive invoice dated today to the newest invoice,
    // with the dates spanning the month. Before the insert the shop's data gives 1 and 103. After
    // it, the return -2 is today's earliest entry but is skipped, so the range starts at 104, and
    // 105 (a date with no time) becomes the last.
    void opensOnTodaysFirstSaleInvoice() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const InvoiceReportCommands commands(ws.session());
        InvoiceReportCommands::Opening opening = commands.opening();
        QCOMPARE(opening.from, QDate(2026, 3, 1));
        QCOMPARE(opening.to, QDate(2026, 3, 31));
        QCOMPARE(opening.invoiceFrom, 1);
        QCOMPARE(opening.lastInvoice, 103);

        // A return written first today does not start the range.
        ws.db().run("insert into invpar (invno, dat) values (-2, '2026-03-31 09:00:00'),"
                    " (104, '2026-03-31 10:00:00'), (105, '2026-03-31')");
        // The same commands object is asked again, so the opening numbers are worked out on each
        // call and not kept from the first one.
        opening = commands.opening();
        QCOMPARE(opening.invoiceFrom, 104);
        QCOMPARE(opening.lastInvoice, 105);
    }

    void listsEveryLineOfTheInvoices() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const InvoiceReportCommands commands(ws.session());
        // The second argument is the page index, so 0 asks for the first page of lines.
        const GridContent grid = commands.page(marchInvoices(1, 103), 0);
        QCOMPARE(grid.headings,
                 (QStringList{"S.NO", "InvNo", "Dated", "AccNo", "Name", "Address", "Net"}));
        // Only three lines fall in 1..103. The return invoice -1 lies outside that range and is
        // checked separately below.
        QCOMPARE(grid.rows.size(), 3);
        QCOMPARE(grid.rows[0], (QStringList{"1", "101", "02-Mar-2026", "4", "AKRAM TRADERS",
                                            "MALL ROAD", "100.00"}));
        QCOMPARE(grid.rows[2], (QStringList{"3", "102", "10-Mar-2026", "10001", "BILAL MEDICOS",
                                            "SADDAR", "40.00"}));

        // A return invoice's line counts against the sale.
        const GridContent returned = commands.page(marchInvoices(-1, -1), 0);
        // The return's own amount is negative in the Net column, so grid totals net returns
        // against sales without any sign handling in the caller.
        QCOMPARE(returned.rows.size(), 1);
        QCOMPARE(returned.rows[0].last(), QString("-300.00"));

        // Neither box ticked: every invoice.
        QCOMPARE(commands.page(Filter(), 0).rows.size(), 6);
        // Valid filters must not raise any prompt.
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    void rangeLineSaysTheTickedBoxes_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("line");
        QTest::newRow("both")
            << marchInvoices(101, 103)
            << "From Date :01-Mar-2026  To Date: 31-Mar-2026, From Inv #101 To :103";
        // The invoice numbers 0 and 0 are discarded by the reset, so only the dates box counts as
        // ticked.
        Filter dates = marchInvoices(0, 0);
        dates.invoices.reset();
        QTest::newRow("dates") << dates << "From Date :01-Mar-2026  To Date: 31-Mar-2026 ";
        Filter invoices = marchInvoices(-4, 9);
        invoices.dates.reset();
        // With only invoices ticked, the date half shrinks to a single space and the text starts "
        // , ". With neither ticked, "  " is all that remains. The exact spacing is part of the
        // expected text.
        QTest::newRow("invoices") << invoices << " , From Inv #-4 To :9";
        QTest::newRow("neither") << Filter() << "  ";
    }

    void rangeLineSaysTheTickedBoxes() {
        QFETCH(Filter, filter);
        QFETCH(QString, line);
        QCOMPARE(InvoiceReportCommands::rangeLine(filter), line);
    }

    void reportPrintsEachValueUnderItsHeading() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        // Starting at -1 pulls the return into the printed range alongside the sales up to 102.
        const ReportDescription report = InvoiceReportCommands::report(marchInvoices(-1, 102));
        QCOMPARE(report.name, QString("rptInvSummary"));
        const Database db = ws.db();
        const ReportResult rows = report.read(db, report.defaults);
        // The document is built from rows already read with the report's own defaults, plus the
        // workstation clock.
        const ReportDocument document = report.document(db, report.defaults, rows, ws.clock());
        QCOMPARE(document.text("LbTitle"), QString("Invoice wise summary"));
        QCOMPARE(document.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(document.text("LbAdd"), QString("12 MALL ROAD"));
        QCOMPARE(document.text("Label15"),
                 QString("From Date :01-Mar-2026  To Date: 31-Mar-2026, From Inv #-1 To :102"));
        const QStringList headings{"Inv#", "Date", "Customer", "Address", "Inv Total"};
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(document.text(QString("Head%1").arg(i + 1)), headings[i]);
        // The return sorts first, so row 0 holds invoice -1 with -300.00.
        QCOMPARE(document.rowCount(), 4);
        QCOMPARE(document.row(0),
                 (QStringList{"-1", "12-Mar-2026", "AKRAM TRADERS", "MALL ROAD", "-300.00"}));
        QCOMPARE(document.text("LbTotal"), QString("TOTAL  :"));
        // Total5 sums the fifth column's signed amounts, so the -300.00 return drives the grand
        // total below zero, to -110.00.
        QCOMPARE(document.text("Total5"), QString("-110.00"));
    }

    void windowOpensFromF11WithBothBoxesTicked() {
        // The catalog marks this window as maximized, which is why its MDI parent is checked for
        // that state after F11.
        const WindowRegistry registry = WindowCatalog::all();
        QVERIFY(registry.find(WindowId::InvoiceReport)->maximized);

        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        QTest::keyClick(main.get(), Qt::Key_F11);
        auto* window = main->findChild<InvoiceReportWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Sale Report"));
        QVERIFY(window->parentWidget()->isMaximized());
        // Every check box, dates and invoices alike, opens ticked.
        for (QCheckBox* ticked : window->findChildren<QCheckBox*>())
            QVERIFY(ticked->isChecked());
        // The invoice boxes are prefilled from the opening numbers checked in the first test.
        QCOMPARE(box(*window, "invoiceFrom")->text(), QString("1"));
        QCOMPARE(box(*window, "invoiceTo")->text(), QString("103"));
        QCOMPARE(window->findChild<QDateEdit*>("dateFrom")->date(), QDate(2026, 3, 1));

        button(window, "Show List")->click();
        QTableWidget* grid = window->grid();
        QCOMPARE(grid->rowCount(), 3);
        // Column 0 is hidden, so the width check below starts at column 1.
        QVERIFY(grid->isColumnHidden(0));
        const QFontMetrics metrics = grid->fontMetrics();
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 1; column < grid->columnCount(); ++column)
                QVERIFY(grid->columnWidth(column) >
                        metrics.horizontalAdvance(grid->item(row, column)->text()));

        // F11 again brings the same window forward.
        QTest::keyClick(main.get(), Qt::Key_F11);
        // A second F11 reuses the open window rather than creating another.
        QCOMPARE(main->findChildren<InvoiceReportWindow*>().size(), 1);

        button(window, "Report")->click();
        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        QCOMPARE(report->description().name, QString("rptInvSummary"));
        // Reading finishes asynchronously, so QTRY polls until it is done before rows are counted.
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().rowCount(), 3);

        // A non-numeric invoice number must produce exactly one prompt and send focus back to the
        // faulty box.
        box(*window, "invoiceFrom")->setText("x");
        button(window, "Show List")->click();
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(focused(), box(*window, "invoiceFrom"));
    }
};

QTEST_MAIN(InvoiceReportTest)
#include "tst_invoicereport.moc"
