// The ledger window inside the main window, worked with keys as the shop keeper works it.
#include "LedgerShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "accounts/windows/LedgerWindow.h"
#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

LedgerWindow* openLedger(MainWindow& main) {
    // Opens the ledger the way the menu command does, then finds it among the main window's
    // children. The result is null if no ledger window opened.
    main.commandAction("Led&ger")->trigger();
    auto* window = main.findChild<LedgerWindow*>();
    if (window)
        QTest::qWait(50); // nothing moves the cursor afterwards
    return window;
}

// Every shown cell of the grid fits its column.
void verifyReadable(ReportGrid* grid) {
    // Each cell's text must be strictly narrower than its column, measured with the grid's own
    // font. The failure names the row, column, text and width. QVERIFY2 returns from this helper
    // only.
    const QFontMetrics metrics = grid->fontMetrics();
    for (int row = 0; row < grid->shownRowCount(); ++row) {
        const QStringList texts = grid->rowTexts(row);
        for (int column = 0; column < texts.size(); ++column)
            QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(texts[column]),
                     qPrintable(QString("row %1 column %2: \"%3\" in %4 px")
                                    .arg(row)
                                    .arg(column)
                                    .arg(texts[column])
                                    .arg(grid->columnWidth(column))));
    }
}

// Finds the date editor by object name, e.g. "from" or "to". The result is null if none has that
// name.
QDateEdit* datePicker(LedgerWindow& window, const QString& name) {
    return window.findChild<QDateEdit*>(name);
}

} // namespace

class LedgerWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Standard paths point at test locations, so settings written during these tests stay apart
    // from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The catalog entry gives the ledger flag 15 and opens it maximized and lockable.
    void registeredAsTheLedger() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::Ledger);
        QVERIFY(entry);
        QCOMPARE(entry->flag, 15);
        QVERIFY(entry->maximized);
        QVERIFY(entry->lockable);
    }

    // Entry 8 of the picture menu opens the ledger in place of the menu, its lock off.
    void pictureEntryEightOpensIt() {
        TestWorkstation ws;
        LedgerShop::open(ws);
        const auto main = openShopScreen(ws);
        QVERIFY(main->passwordWindow());
        // Key 8 goes to the focused widget of the password/picture window. Posted deferred deletes
        // are then flushed so the replaced window is really gone before passwordWindow() is
        // checked.
        QTest::keyClick(focused(), Qt::Key_8);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* window = main->findChild<LedgerWindow*>();
        QVERIFY(window);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
        QVERIFY(!main->passwordWindow());
        // Focus reaches the code box only after events are processed, so QTRY retries until it
        // does.
        QTRY_COMPARE(focused(), box(*window, "code"));
    }

    void findsAnItemAndACustomerWithKeys() {
        TestWorkstation ws;
        LedgerShop::open(ws);
        const auto main = openShopScreen(ws);
        LedgerWindow* window = openLedger(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), "Ledger");
        QVERIFY(window->parentWidget()->isMaximized());
        // Opening the window marks its flag as open in the session; exitBringsTheSheetBack shows
        // it cleared on exit.
        QVERIFY(ws.session().windowOpen(LedgerWindow::WindowFlag));
        QCOMPARE(focused(), box(*window, "code"));
        QCOMPARE(datePicker(*window, "from")->date(), QDate(2026, 3, 1));
        QCOMPARE(datePicker(*window, "to")->date(), LedgerShop::Today);
        auto* find = window->findChild<QPushButton*>("find");
        QVERIFY(!find->isEnabled());

        // A code that finds nothing keeps focus in the box with the text selected, so the next
        // typing replaces it.
        typeEnter("ZZ");
        QVERIFY(!find->isEnabled());
        QCOMPARE(focused(), box(*window, "code"));
        QCOMPARE(box(*window, "code")->selectedText(), "ZZ");

        box(*window, "code")->clear();
        typeEnter("A1");
        QCOMPARE(shown(*window, "name"), "ASPIRIN");
        QVERIFY(find->isEnabled());
        QCOMPARE(focused(), find);
        // Return on Find reads the first inner tab, the item sale page: three rows totalling
        // 35001.
        QTest::keyClick(focused(), Qt::Key_Return);
        auto* grid = window->findChild<ReportGrid*>("grid");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rows().rowCount(), 3);
        // rowTexts starts with a column that is not compared, so mid(1) drops it.
        QCOMPARE(grid->rowTexts(0).mid(1), QStringList({"01-03-2026", "2", "AHMED", "30000"}));
        QCOMPARE(shown(*window, "total"), "Total :         35001");
        verifyReadable(grid);

        // Alt+2 selects the second inner tab and reads it at once.
        QTest::keyClick(window, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(window->findChild<QTabBar*>("pages")->currentIndex(), 1);
        QCOMPARE(grid->rows().rowCount(), 2);
        QCOMPARE(shown(*window, "total"), "Total :         17");
        // Alt+4 shows the net-position panel in place of the grid; figure2 holds the total sale,
        // 35010.
        QTest::keyClick(window, Qt::Key_4, Qt::AltModifier);
        QVERIFY(!grid->isVisible());
        QCOMPARE(shown(*window, "panelName"), "ASPIRIN");
        QCOMPARE(shown(*window, "figure2"), "35010");

        // A changed date reads again at once, on the first inner tab.
        datePicker(*window, "from")->setDate(QDate(2026, 2, 1));
        QCOMPARE(window->findChild<QTabBar*>("pages")->currentIndex(), 0);
        QCOMPARE(grid->rows().rowCount(), 4);

        // The customer's book: the code is cleared, and a name's start opens the pick list.
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(window->findChild<QTabBar*>("books")->currentIndex(), 1);
        QCOMPARE(box(*window, "code")->text(), QString());
        QVERIFY(!find->isEnabled());
        QCOMPARE(focused(), box(*window, "code"));
        typeEnter("AH");
        auto* picks = window->findChild<QTableWidget*>("picks");
        QVERIFY(picks->isVisible());
        QCOMPARE(picks->rowCount(), 2);
        QCOMPARE(picks->item(0, 1)->text(), "AHMAD");
        // Down moves from AHMAD to AHMED, and Return takes that pick, closing the list and moving
        // focus to Find.
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(picks->currentRow(), 1);
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(!picks->isVisible());
        QCOMPARE(box(*window, "code")->text(), "5");
        QCOMPARE(shown(*window, "name"), "AHMED");
        QCOMPARE(focused(), find);

        // Enter moves from "From:" to "To :", and on to "&Find".
        datePicker(*window, "from")->setFocus();
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), datePicker(*window, "to"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), find);
        // The read covers 1 February to today, as set above, so it gives three customer sale rows.
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(grid->rows().rowCount(), 3);
        QCOMPARE(shown(*window, "total"), "Total :         35039.00");
        verifyReadable(grid);
        // None of these steps may raise a prompt.
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    void showDetailsOpensThePartyStatement() {
        TestWorkstation ws;
        LedgerShop::open(ws);
        const auto main = openShopScreen(ws);
        LedgerWindow* window = openLedger(*main);
        QVERIFY(window);
        QVERIFY(!window->findChild<QPushButton*>("details")->isVisible());
        // The details button shows only in the party book, selected with Alt+Y.
        QTest::keyClick(window, Qt::Key_Y, Qt::AltModifier);
        auto* details = window->findChild<QPushButton*>("details");
        QVERIFY(details->isVisible());
        typeEnter("3");
        QCOMPARE(shown(*window, "name"), "CITY PHARMA");
        details->click();
        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        // The report reads in the background, so the test waits up to ten seconds for reading to
        // end.
        QTRY_VERIFY_WITH_TIMEOUT(!report->reading(), 10000);
        QCOMPARE(report->description().name, "PartyDetail");
        // The report receives the typed party code as its code parameter.
        QCOMPARE(report->parameters().code.toString(), "3");
        // From the first day on, past "To :".
        QCOMPARE(report->rows().rowCount(), 3);
    }

    void exitBringsTheSheetBack() {
        TestWorkstation ws;
        LedgerShop::open(ws);
        const auto main = openShopScreen(ws);
        // A ready invoice sheet is opened first, so there is a window for the ledger to give focus
        // back to.
        auto* sheet = openReadySheet(*main);
        QVERIFY(sheet);
        // The sheet left in a frame of its own size, behind the ledger.
        QMdiSubWindow* sheetFrame = main->workspace()->activeSubWindow();
        QCOMPARE(sheetFrame->widget(), sheet);
        // The sheet's frame is made normal-sized, and the short wait lets that settle before the
        // ledger opens over it.
        sheetFrame->showNormal();
        QTest::qWait(50);
        LedgerWindow* window = openLedger(*main);
        QVERIFY(window);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
        QVERIFY(!sheetFrame->isMaximized());

        // After Exit, deferred deletes are flushed so the ledger is gone before the checks. Its
        // session flag is cleared, and the sheet is active again and maximized.
        button(window, "&Exit")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<LedgerWindow*>());
        QVERIFY(!ws.session().windowOpen(LedgerWindow::WindowFlag));
        QMdiSubWindow* active = main->workspace()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(active->widget(), sheet);
        QVERIFY(active->isMaximized());
    }
};

// A full QApplication main, since these tests drive real widgets.
QTEST_MAIN(LedgerWindowTest)
#include "tst_ledgerwindow.moc"
