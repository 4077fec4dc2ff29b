// The sale report window inside the main window at 1366x768, opened from the "&Report" menu as
// a shop keeper opens it: the filters' frames, the lists' codes, the list a page at a time with
// its totals, and the printed reports through the report window.
#include "GridFit.h"
#include "SaleReportShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "reports/windows/SaleReportWindow.h"
#include "widgets/ReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

// Triggers the main window's "Sale Reports" command and returns the first SaleReportWindow found
// among its children, or null if none opened.
SaleReportWindow* openWindow(MainWindow& main) {
    main.commandAction("Sale Reports")->trigger();
    return main.findChild<SaleReportWindow*>();
}

// Finds a check box by its caption. qFatal stops the run when the caption is missing, so a renamed
// box fails at once instead of giving a null pointer.
QCheckBox* tick(QWidget& window, const QString& caption) {
    for (QCheckBox* each : window.findChildren<QCheckBox*>())
        if (each->text() == caption)
            return each;
    qFatal("No check box %s", qPrintable(caption));
}

// Reads one column's texts top to bottom. Every row must have an item in that column.
QStringList column(QTableWidget* grid, int index) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, index)->text();
    return texts;
}

} // namespace

class SaleReportWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points Qt's standard locations at test folders, so opening windows does not write
    // to the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The catalog entry alone decides that the window opens maximized and not modal.
    void registeredMaximized() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::SaleReports);
        QVERIFY(entry);
        QVERIFY(entry->maximized);
        QVERIFY(!entry->modal);
    }

    // The dates and the invoice range 1 to 103 come from the same opening data that
    // chosenEntriesGiveTheirOwnCodes checks. Each list stays disabled until its own box is ticked,
    // and Salesman stays disabled here even after other boxes are ticked.
    void opensWithItsFramesOffAndTheListsFilled() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        SaleReportWindow* window = openWindow(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Sale Report"));
        QVERIFY(window->parentWidget()->isMaximized());
        QCOMPARE(window->findChild<QDateEdit*>("dateFrom")->date(), QDate(2026, 3, 1));
        QCOMPARE(window->findChild<QDateEdit*>("dateTo")->date(), QDate(2026, 3, 31));
        QCOMPARE(box(*window, "invoiceFrom")->text(), QString("1"));
        QCOMPARE(box(*window, "invoiceTo")->text(), QString("103"));
        auto* customers = window->findChild<QComboBox*>("customerList");
        QVERIFY(!customers->isEditable());
        QVERIFY(!customers->isEnabled());
        QCOMPARE(customers->count(), 3);
        QVERIFY(!tick(*window, "Salesman")->isEnabled());
        tick(*window, "Customer")->click();
        QVERIFY(customers->isEnabled());
        QVERIFY(!window->findChild<QComboBox*>("areaList")->isEnabled());

        // Typing a code into the item box fills in the item's name.
        tick(*window, "Item")->click();
        box(*window, "itemCode")->setFocus();
        QTest::keyClicks(box(*window, "itemCode"), "B2");
        QCOMPARE(shown(*window, "itemName"), QString("BRUFEN SYRUP"));
    }

    // Customer 10001 gives the single 102 line with totals 40.00 and 6.00, as in the filter test.
    // Column 0 (S.NO) is hidden but still present.
    void showListFiltersByTheChosenCustomersOwnNumber() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        SaleReportWindow* window = openWindow(*main);
        tick(*window, "Customer")->click();
        tick(*window, "With Profit")->click();
        auto* customers = window->findChild<QComboBox*>("customerList");
        customers->setCurrentIndex(customers->findText("10001      BILAL MEDICOS"));
        button(window, "Show List")->click();
        QTableWidget* grid = window->grid();
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->item(0, 2)->text(), QString("102"));
        // The totals are awaited with QTRY_COMPARE, which keeps processing events until they
        // match, while the grid is checked at once.
        QTRY_COMPARE(shown(*window, "netAmountTotal"), QString("40.00"));
        QCOMPARE(shown(*window, "netProfit"), QString("6.00"));

        // Unticking Customer widens the list to all six lines, giving the same totals as the
        // nothing-ticked case.
        tick(*window, "Customer")->click();
        button(window, "Show List")->click();
        QCOMPARE(column(grid, 2), (QStringList{"-1", "90", "101", "101", "102", "103"}));
        QTRY_COMPARE(shown(*window, "netAmountTotal"), QString("-80.00"));
        QCOMPARE(shown(*window, "netProfit"), QString("-20.00"));
        GridFit::verifyCells(grid);
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    // The 450 added lines and the six already in the shop make 456. Each scroll to the bottom
    // loads one more page of PageRows, and the third page brings the last 56.
    void aLongListComesAPageAtATimeAsTheGridScrolls() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const Database db = ws.db();
        db.run("insert into invpar (invno, dat, Accno, Terr) values (500, '2026-03-20', 4, 1)");
        for (int n = 1; n <= 450; ++n)
            db.run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, Net, Profit, cmp)"
                   " values (500, ?, 'P1', 1, 0, 1, 0, 1)",
                   {n});
        const auto main = openShopScreen(ws);
        SaleReportWindow* window = openWindow(*main);
        button(window, "Show List")->click();
        QTableWidget* grid = window->grid();
        QCOMPARE(grid->rowCount(), SaleReportCommands::PageRows);
        const auto scrollToEnd = [grid] {
            QApplication::processEvents(); // the scroll bar takes the new rows' height
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        };
        scrollToEnd();
        QCOMPARE(grid->rowCount(), 2 * SaleReportCommands::PageRows);
        scrollToEnd();
        QCOMPARE(grid->rowCount(), 456);
        QCOMPARE(grid->item(455, 0)->text(), QString("456"));
        // The new lines add 450.00 to the shop's -80.00, giving 370.00.
        QTRY_COMPARE(shown(*window, "netAmountTotal"), QString("370.00"));
    }

    // An emptied To box stops Report 1 before anything runs: one message, focus on the failing
    // box, no report window and an empty grid.
    void aWrongInvoiceNumberIsSaidAndRunsNothing() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        SaleReportWindow* window = openWindow(*main);
        tick(*window, "Invoice")->click();
        box(*window, "invoiceTo")->clear();
        button(window, "Report 1")->click();
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Sale Report"));
        QCOMPARE(focused(), box(*window, "invoiceTo"));
        QVERIFY(!window->lastReport());
        QCOMPARE(window->grid()->rowCount(), 0);
    }

    void reportsOpenInTheReportWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("layout");
        QTest::newRow("Report 1") << "Report 1"
                                  << "rptSale";
        QTest::newRow("Report 2") << "Report 2"
                                  << "rptSaleD";
    }

    // After Date is ticked, the report reads four rows, as many lines as the March filter gives in
    // the filter test. Rows are read in the background, so the count is checked only once reading
    // has finished.
    void reportsOpenInTheReportWindow() {
        QFETCH(QString, command);
        QFETCH(QString, layout);
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        SaleReportWindow* window = openWindow(*main);
        tick(*window, "Date")->click();
        button(window, command)->click();
        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        QCOMPARE(report->description().name, layout);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().rowCount(), 4);
        // The report opens in its own sub-window of the main window, maximized like the sale
        // report window.
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget())->isMaximized());
    }
};

// Widgets are created, so this test needs the full application.
QTEST_MAIN(SaleReportWindowTest)
#include "tst_salereportwindow.moc"
