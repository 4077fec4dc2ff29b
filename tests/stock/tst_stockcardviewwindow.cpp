// The stock card view inside the main window at 1366x768, opened from "Add &Stock View" and
// worked with keys as the shop keeper works it.
#include "ShopScreen.h"
#include "StockCardViewShop.h"
#include "WidgetLookup.h"

#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "stock/windows/StockCardViewWindow.h"
#include "widgets/ReportPreviewWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace {

struct CardViewScreen {
    TestWorkstation ws;
    std::unique_ptr<MainWindow> main;
    StockCardViewWindow* window = nullptr;

    CardViewScreen() {
        fillCardViewShop(ws);
        main = openShopScreen(ws);
    }

    void open() {
        main->commandAction("Add &Stock View")->trigger();
        window = main->findChild<StockCardViewWindow*>();
        if (window)
            QTest::qWait(50);
    }
};

} // namespace

class StockCardViewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The last card shows, maximized, the cursor in the number box; every cell readable.
    void opensFromItsMenu() {
        CardViewScreen screen;
        QVERIFY(screen.main->commandAction("Add &Stock View")->isEnabled());
        screen.open();
        StockCardViewWindow* window = screen.window;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Stock Card"));
        QVERIFY(window->parentWidget()->isMaximized());
        QVERIFY(screen.ws.session().windowOpen(StockCardViewWindow::WindowFlag));
        QVERIFY(window->numberBox()->hasFocus());
        QCOMPARE(window->cardLabel()->text(), QString("Card No : 5"));
        QCOMPARE(window->totalLabel()->text(), QString("1250.50"));
        QTableWidget* grid = window->grid();
        QCOMPARE(grid->item(1, StockCardViewWindow::CodeColumn)->text(), QString("A1"));
        QCOMPARE(grid->item(1, StockCardViewWindow::RetailColumn)->text(), QString("0.00"));
        QCOMPARE(grid->item(2, StockCardViewWindow::CodeColumn)->text(), QString());
        const QFontMetrics metrics = grid->fontMetrics();
        for (int column = 0; column < grid->columnCount(); ++column) {
            QVERIFY2(grid->columnWidth(column) >
                         metrics.horizontalAdvance(grid->horizontalHeaderItem(column)->text()),
                     qPrintable(grid->horizontalHeaderItem(column)->text()));
            for (int row = 0; row < 2; ++row)
                QVERIFY(grid->columnWidth(column) >
                        metrics.horizontalAdvance(grid->item(row, column)->text()));
        }
        QCOMPARE(screen.ws.prompter().calls().size(), 0);
    }

    // Enter shows the typed card; Up and Down step over the numbers without rows; F7 ticks
    // the return box and steps through the returns.
    void keysStepThroughTheCards() {
        CardViewScreen screen;
        screen.open();
        StockCardViewWindow* window = screen.window;
        QVERIFY(window);
        QLineEdit* number = window->numberBox();
        QTest::keyClicks(number, "1");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(window->cardLabel()->text(), QString("Card No : 1"));
        QCOMPARE(number->selectedText(), QString("1"));
        QTest::keyClick(number, Qt::Key_Down);
        QTest::keyClick(number, Qt::Key_Down);
        QCOMPARE(number->text(), QString("5"));
        QCOMPARE(window->partyLabel()->text(), QString("Code : 77   Name : Unknown"));
        QTest::keyClick(number, Qt::Key_Up);
        QCOMPARE(number->text(), QString("2"));
        QTest::keyClick(number, Qt::Key_F7);
        QVERIFY(window->returnBox()->isChecked());
        QTest::keyClick(number, Qt::Key_Down);
        QCOMPARE(number->text(), QString("7"));
        QCOMPARE(window->totalLabel()->text(), QString("300.00"));
    }

    // Down in the grid moves the cursor line; Up on the first line goes back to the box.
    void theGridCursorShowsItsLine() {
        CardViewScreen screen;
        screen.open();
        StockCardViewWindow* window = screen.window;
        QVERIFY(window);
        QTableWidget* grid = window->grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(window->partyLabel()->text(), QString("Code : 000   Name : Unknown"));
        QCOMPARE(grid->item(1, 0)->background().color(), QColor(0, 255, 0));
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(window->partyLabel()->text(), QString("1 --- GSK"));
        QTest::keyClick(grid, Qt::Key_Up);
        QVERIFY(window->numberBox()->hasFocus());
    }

    // A date shows its last card; a click on the picker clears the view.
    void aDateShowsItsCard() {
        CardViewScreen screen;
        screen.open();
        StockCardViewWindow* window = screen.window;
        QVERIFY(window);
        window->datePicker()->setDate(QDate(2026, 3, 11));
        QCOMPARE(window->cardLabel()->text(), QString("Card No : 2"));
        QCOMPARE(window->findChild<QLabel*>("dayLabel")->text(), QString("11 - March - 2026"));
        // On the date's text, which its own box takes, away from the arrow.
        auto* text = window->datePicker()->findChild<QLineEdit*>();
        QVERIFY(text);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        QCOMPARE(window->cardLabel()->text(), QString("Card No : "));
        QCOMPARE(window->numberBox()->text(), QString());
    }

    // Without "Direct Printing" the shown card opens as the "Purchase Card" report.
    void printShowsThePurchaseCard() {
        CardViewScreen screen;
        screen.open();
        QVERIFY(screen.window);
        button(screen.window, "&Print")->click();
        auto* preview = screen.window->findChild<ReportPreviewWindow*>();
        QVERIFY(preview);
        preview->close();
        QCOMPARE(screen.ws.prompter().calls().size(), 0);
    }

    // "&Close" hands the front back to the invoice sheet, maximized.
    void closingBringsTheSheetBack() {
        CardViewScreen screen;
        auto* sheet = openReadySheet(*screen.main);
        QVERIFY(sheet);
        screen.main->workspace()->activeSubWindow()->showNormal();
        QTest::qWait(50);
        screen.open();
        QVERIFY(screen.window);
        button(screen.window, "&Close")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen.main->findChild<StockCardViewWindow*>());
        QVERIFY(!screen.ws.session().windowOpen(StockCardViewWindow::WindowFlag));
        QMdiSubWindow* active = screen.main->workspace()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(active->widget(), sheet);
        QVERIFY(active->isMaximized());
    }
};

QTEST_MAIN(StockCardViewWindowTest)
#include "tst_stockcardviewwindow.moc"
