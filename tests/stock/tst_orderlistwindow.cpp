// The order list inside the main window at 1366x768, opened from "&List Making" and worked
// with clicks and keys as the shop keeper works it.
#include "GridFit.h"
#include "OrderListShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "stock/windows/OrderListWindow.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

// Bundles a test workstation, the main window opened on its shop, and the order list window;
// `window` stays null until `open()` finds one among the main window's children.
struct OrderListScreen {
    TestWorkstation ws;
    std::unique_ptr<MainWindow> main;
    OrderListWindow* window = nullptr;

    // The shop is created and filled before the main window opens, so the screen starts on the
    // order list's test companies and items.
    OrderListScreen() {
        ws.createShop("orderlist", OrderListShop::fill);
        main = openShopScreen(ws);
    }

    void open() {
        // Opens the window through the same menu command the shop keeper uses. The 50 ms wait runs
        // only when a window was found, giving the event loop time before the test reads it.
        main->commandAction("&List Making")->trigger();
        window = main->findChild<OrderListWindow*>();
        if (window)
            QTest::qWait(50);
    }

    // Reads `latest.txt` from the session's spool folder as Latin-1. A file that can't be opened
    // reads as an empty string, so a `contains` check on it fails instead of passing by accident.
    QString latestPrintout() {
        QFile latest(ws.session().folders().spool() + "/latest.txt");
        if (!latest.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(latest.readAll());
    }
};

// Collects one column's texts from top to bottom. Every row must have an item in that column,
// because the item is read without a check.
QStringList columnTexts(QTableWidget* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, column)->text();
    return texts;
}

// Aims at the centre of the row's column-2 cell. `visualItemRect` is given in viewport
// coordinates, which is why every event goes to the viewport and not to the grid.
void doubleClickRow(QTableWidget* grid, int row) {
    const QPoint at = grid->visualItemRect(grid->item(row, 2)).center();
    // As the system sends a double click: press, release, double click, release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class OrderListWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points the standard paths at test locations, so the spool folder and other files
    // this suite writes stay out of the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registeredWithItsFlag() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::ListMaking);
        QVERIFY(entry);
        QVERIFY(entry->maximized);
        QCOMPARE(entry->flag, 6);
    }

    // The first company by name is shown with its items; the list's figures below it.
    void opensFromItsMenu() {
        OrderListScreen screen;
        QVERIFY(screen.main->commandAction("&List Making")->isEnabled());
        screen.open();
        OrderListWindow* window = screen.window;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Multi purpose Dialog Form"));
        // The window itself sits inside an MDI frame, so the maximized state is read from its
        // parent.
        QVERIFY(window->parentWidget()->isMaximized());
        // The session records the window as open under its flag; `closingBringsTheSheetBack`
        // checks that closing the window clears it.
        QVERIFY(screen.ws.session().windowOpen(OrderListWindow::WindowFlag));
        QComboBox* companies = window->companyList();
        QVERIFY(!companies->isEditable());
        QCOMPARE(companies->count(), 3);
        QCOMPARE(companies->currentText(), QString("0002        ABBOTT"));
        QTableWidget* items = window->itemGrid();
        // Column 0 is hidden, so the visible item codes are read from column 1. The first company
        // by name, ABBOTT, lists A1 and A2.
        QVERIFY(items->isColumnHidden(0));
        QCOMPARE(columnTexts(items, 1), QStringList({"A1", "A2"}));
        GridFit::verifyReadable(items);
        QCOMPARE(window->orderGrid()->rowCount(), 0);
        QCOMPARE(window->countLabel()->text(), QString("Total : 0"));
        QCOMPARE(window->valueLabel()->text(), QString("Amount : 0.00"));
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // A company chosen shows its items; a double-click adds one with 10 packs, valued at its
    // average cost; the same item again is refused.
    void itemsAreAddedByDoubleClick() {
        OrderListScreen screen;
        screen.open();
        OrderListWindow* window = screen.window;
        QVERIFY(window);
        // By name the companies run ABBOTT, GSK, SEARLE, so index 1 is GSK, whose items are C1 and
        // P100.
        window->companyList()->setCurrentIndex(1);
        QTableWidget* items = window->itemGrid();
        QCOMPARE(columnTexts(items, 1), QStringList({"C1", "P100"}));
        doubleClickRow(items, 1);
        QTableWidget* order = window->orderGrid();
        QCOMPARE(order->rowCount(), 1);
        QCOMPARE(order->item(0, OrderListWindow::NameColumn)->text(), QString("PANADOL 500"));
        QCOMPARE(order->item(0, OrderListWindow::QuantityColumn)->text(), QString("10"));
        QCOMPARE(window->countLabel()->text(), QString("Total : 1"));
        // Row 1 is P100, added with 10 packs at an average cost of 12.50: 10 × 12.50 = 125.00.
        QCOMPARE(window->valueLabel()->text(), QString("Amount : 125.00"));

        doubleClickRow(items, 1);
        QCOMPARE(screen.ws.prompter().last().title, QString("Added Already"));
        QCOMPARE(order->rowCount(), 1);
        doubleClickRow(items, 0);
        // C1 was added after P100 yet comes first, so the order grid is not kept in the order
        // items were added.
        QCOMPARE(columnTexts(order, OrderListWindow::CodeColumn), QStringList({"C1", "P100"}));
        GridFit::verifyReadable(order);
    }

    // A quantity typed into its cell is kept and values the list again; the other cells
    // take no typing.
    void quantitiesAreTypedInPlace() {
        OrderListScreen screen;
        // The row is written straight to PerOrder before the window opens, so the window must load
        // it when it opens.
        screen.ws.db().run("insert into PerOrder (Itemcode, ItemName, Qty, Per) values "
                           "('P100', 'PANADOL 500', 10, 0)");
        screen.open();
        OrderListWindow* window = screen.window;
        QVERIFY(window);
        QTableWidget* order = window->orderGrid();
        QVERIFY(!(order->item(0, OrderListWindow::NameColumn)->flags() & Qt::ItemIsEditable));
        order->setFocus();
        order->setCurrentCell(0, OrderListWindow::QuantityColumn);
        // F2 starts editing the current quantity cell; the typed keys go to the editor that then
        // has focus, and Return commits them.
        QTest::keyClick(order, Qt::Key_F2);
        QTest::keyClicks(focused(), "24");
        QTest::keyClick(focused(), Qt::Key_Return);
        // QTRY waits for the value to be worked out again: 24 × 12.50 = 300.00.
        QTRY_COMPARE(window->valueLabel()->text(), QString("Amount : 300.00"));
        QCOMPARE(screen.ws.db().value("select Qty from PerOrder").toInt(), 24);
    }

    // "Clear Table" asks; "Print " sends the order form to the workstation's printer.
    void clearingAndPrinting() {
        OrderListScreen screen;
        screen.ws.db().run("insert into PerOrder (Itemcode, ItemName, Qty, Per) values "
                           "('P100', 'PANADOL 500', 10, 0)");
        screen.open();
        OrderListWindow* window = screen.window;
        QVERIFY(window);
        // The caption carries a trailing space and is matched exactly. Printing lands in the spool
        // file, which QTRY polls until the form appears.
        button(window, "Print ")->click();
        QTRY_VERIFY(screen.latestPrintout().contains("O R D E R F O R M"));
        QVERIFY(screen.latestPrintout().contains("PANADOL 500"));

        screen.ws.prompter().queueAnswer(Prompter::Answer::No);
        button(window, "Clear Table")->click();
        QCOMPARE(window->orderGrid()->rowCount(), 1);
        screen.ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(window, "Clear Table")->click();
        QCOMPARE(window->orderGrid()->rowCount(), 0);
        QCOMPARE(window->countLabel()->text(), QString("Total : 0"));
    }

    void closingBringsTheSheetBack_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("close") << "&Close";
        QTest::newRow("cancel") << "&Cancel";
    }

    void closingBringsTheSheetBack() {
        QFETCH(QString, caption);
        OrderListScreen screen;
        // A ready invoice sheet is opened and then shown normal, so the last check can tell that
        // closing the list brings it back maximized, not merely active.
        auto* sheet = openReadySheet(*screen.main);
        QVERIFY(sheet);
        QMdiSubWindow* sheetFrame = screen.main->workspace()->activeSubWindow();
        sheetFrame->showNormal();
        QTest::qWait(50);
        screen.open();
        QVERIFY(screen.window);
        QCOMPARE(screen.main->workspace()->activeSubWindow()->widget(), screen.window);

        button(screen.window, caption)->click();
        // Deferred deletes are flushed so the closed window is really gone before `findChild`
        // looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen.main->findChild<OrderListWindow*>());
        QVERIFY(!screen.ws.session().windowOpen(OrderListWindow::WindowFlag));
        QMdiSubWindow* active = screen.main->workspace()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(active->widget(), sheet);
        QVERIFY(active->isMaximized());
    }
};

QTEST_MAIN(OrderListWindowTest)
#include "tst_orderlistwindow.moc"
