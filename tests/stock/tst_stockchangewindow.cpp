// The stock change window inside the main window at 1366x768, opened from "Cha&nge Stock"
// and worked with keys as the shop keeper works it.
#include "ShopScreen.h"
#include "StockShop.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "data/WriteTransaction.h"
#include "stock/CompanyItems.h"
#include "stock/windows/StockChangeWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Item 15 belongs to company 1 and item 16 to company 2, and both names start with PANADOL. The
// invoice row gives the renumbering test a history row to follow the new code.
struct ChangeScreen {
    TestWorkstation ws;
    std::unique_ptr<MainWindow> main;
    StockChangeWindow* window = nullptr;

    ChangeScreen() {
        openStockShop(ws);
        addStockItem(ws.db(), {"15", "PANADOL 500", 4, 3, 10, 90});
        addStockItem(ws.db(), {"16", "PANADOL SYRUP", 2, 0, 10, 30, 40, 50, 2});
        ws.db().run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, cmp) "
                    "values (1, 1, '15', 1, 0, 1)");
        main = openShopScreen(ws);
    }

    // Waits 50 ms only when the window was found, so the maximize and the first focus settle
    // before the test reads them.
    void open() {
        main->commandAction("Cha&nge Stock")->trigger();
        window = main->findChild<StockChangeWindow*>();
        if (window)
            QTest::qWait(50);
    }

    // Ends with Return because the window acts on a box when Enter is pressed in it, not on each
    // keystroke.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

class StockChangeWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QStandardPaths test mode keeps the windows' stored files out of the real user folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Switching tabs moves the focus to that tab's first box. The test checks this for the list
    // tab and the item code tab.
    void opensFromItsMenuWithTheCodeBoxReady() {
        ChangeScreen screen;
        QVERIFY(screen.main->commandAction("Cha&nge Stock")->isEnabled());
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Stock Change Form"));
        QVERIFY(window->parentWidget()->isMaximized());
        QVERIFY(screen.ws.session().windowOpen(StockChangeWindow::WindowFlag));
        QCOMPARE(QApplication::focusWidget(), window->box(StockChangeWindow::Code));
        QCOMPARE(screen.ws.prompter().count(), 0);
        // Every item in the company list, each column wide enough for its heading.
        window->tabs()->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), window->listCompanyBox());
        QTableWidget* grid = window->itemGrid();
        QCOMPARE(grid->rowCount(), 2);
        const QFontMetrics metrics = grid->fontMetrics();
        for (int column = 0; column < grid->columnCount(); ++column)
            QVERIFY2(grid->columnWidth(column) >
                         metrics.horizontalAdvance(grid->horizontalHeaderItem(column)->text()),
                     qPrintable(grid->horizontalHeaderItem(column)->text()));
        window->tabs()->setCurrentIndex(2);
        QCOMPARE(QApplication::focusWidget(), window->previousItemBox());
        QCOMPARE(window->findChild<QLabel*>("counter0")->text(),
                 QString("Total Stock Items :   2"));
    }

    // Several items by name go to the picker; Enter takes one; after "Edit Stock" a retyped
    // price is saved.
    void anItemIsPickedEditedAndSaved() {
        // Typing "pan" opens the picker with 3 entries. Down then Return takes the second entry,
        // which fills in item 16 with its company name.
        ChangeScreen screen;
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        screen.type(window->box(StockChangeWindow::Code), "pan");
        QVERIFY(window->picker()->isVisible());
        QCOMPARE(window->picker()->count(), 3);
        QTest::keyClick(window->picker(), Qt::Key_Down);
        QTest::keyClick(window->picker(), Qt::Key_Return);
        QCOMPARE(window->box(StockChangeWindow::Code)->text(), QString("16"));
        QCOMPARE(window->box(StockChangeWindow::Stock)->text(), QString("2 + 0"));
        QCOMPARE(window->companyLabel()->text(), QString("ABBOTT"));
        // Trade is read-only and Save is disabled until "Edit Stock" is clicked. The button then
        // reads "Lock Edit".
        QVERIFY(window->box(StockChangeWindow::Trade)->isReadOnly());
        QVERIFY(!window->saveButton()->isEnabled());
        QTest::mouseClick(window->editButton(), Qt::LeftButton);
        QCOMPARE(window->editButton()->text(), QString("Lock Edit"));
        // Enter in the Trade box moves the focus on to Discount. Saving then writes 44 to
        // TradePrice, leaves Stock at 2 and sets Track.
        screen.type(window->box(StockChangeWindow::Trade), "44");
        QCOMPARE(QApplication::focusWidget(), window->box(StockChangeWindow::Discount));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(screen.ws.prompter().last().title, QString("Saved.."));
        QCOMPARE(screen.ws.db().rows("select TradePrice, Stock, Track from stock where "
                                     "Itemcode='16'"),
                 (QList<QVariantList>{{44.0, 2, 1}}));
    }

    // A double-click lets the list take changes; a typed cell goes to its item.
    void theCompanyListIsEditedInPlace() {
        // Company 2 lists only item 16. A single click alone does not start editing, so
        // listEditing is still false until the double click.
        ChangeScreen screen;
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        window->tabs()->setCurrentIndex(1);
        screen.type(window->listCompanyBox(), "2");
        QTableWidget* grid = window->itemGrid();
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(!window->listEditing());
        const QPoint at = grid->visualItemRect(grid->item(0, 10)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(window->listEditing());
        grid->setFocus();
        grid->setCurrentCell(0, 10);
        // Typing into the current cell opens its editor. Return then goes to the editor, which
        // holds the focus, and commits 3 to stax with Track set.
        QTest::keyClicks(grid, "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(screen.ws.db().rows("select stax, Track from stock where Itemcode='16'"),
                 (QList<QVariantList>{{3.0, 1}}));
        // Enter moves on along the row.
        QCOMPARE(grid->currentColumn(), 11);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentColumn(), 12);
    }

    // The list names its company from the start ("Unknown" for 1000, all companies), and
    // shows its money with two decimals however the item stores it.
    void theCompanyListShowsItsNameAndMoney() {
        // perpr 125/3 rounds to 41.67 and stp 12.5 shows as 12.50. A NULL Retail shows as an empty
        // cell, not 0.00.
        ChangeScreen screen;
        screen.ws.db().run("update stock set perpr=?, stp=?, Retail=NULL where Itemcode='15'",
                           {125.0 / 3, 12.5});
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        window->tabs()->setCurrentIndex(1);
        // The list opens on 1000, meaning all companies, and names it "Unknown".
        QCOMPARE(window->listCompanyBox()->text(), QString("1000"));
        QCOMPARE(shown(*window, "listCompanyName"), QString("Unknown"));
        QTableWidget* grid = window->itemGrid();
        QCOMPARE(grid->item(0, 0)->text(), QString("15"));
        const auto cell = [grid](const QString& heading) {
            for (int column = 0; column < grid->columnCount(); ++column)
                if (grid->horizontalHeaderItem(column)->text() == heading)
                    return grid->item(0, column)->text();
            return QString("<no %1>").arg(heading);
        };
        QCOMPARE(cell("Perpr"), QString("41.67"));
        QCOMPARE(cell("STP"), QString("12.50"));
        QCOMPARE(cell("TradePrice"), QString("100.00"));
        QCOMPARE(cell("Retail"), QString());
        QCOMPARE(cell("Stock"), QString("4"));
        QCOMPARE(cell("Batch"), QString("B1"));
        screen.type(window->listCompanyBox(), "1");
        QCOMPARE(shown(*window, "listCompanyName"), QString("GSK"));
    }

    // Past a page of items the list shows the first page, the next as the cursor goes down
    // to its end; each typed letter lands on the first item it names, and an emptied search
    // comes back to the top. An item without pack size lists as one unit a pack, unwritten.
    void aLongListIsReadAPageAtATime() {
        // There are 252 items in all. The 250 KIT items, written in one transaction, sort before
        // PANADOL, so KIT 000 heads the first page.
        ChangeScreen screen;
        {
            WriteTransaction items(screen.ws.db());
            for (int each = 0; each < 250; ++each)
                addStockItem(screen.ws.db(), {QString("K%1").arg(each),
                                              QString("KIT %1").arg(each, 3, 10, QChar('0'))});
            items.commit();
        }
        screen.ws.db().run("update stock set UNT=null where Itemcode='15'");
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        window->tabs()->setCurrentIndex(1);
        QTableWidget* grid = window->itemGrid();
        QCOMPARE(grid->rowCount(), CompanyItems::PageRows);
        QCOMPARE(grid->item(0, 1)->text(), QString("KIT 000"));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        // Pressing Down PageRows times from row 0 moves past the last loaded row, which appends
        // the next page. The first item of that page, at row PageRows, is KIT 100.
        for (int row = 0; row < CompanyItems::PageRows; ++row)
            QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->rowCount(), 2 * CompanyItems::PageRows);
        QCOMPARE(grid->item(CompanyItems::PageRows, 1)->text(), QString("KIT 100"));

        QLineEdit* search = window->searchBox();
        search->setFocus();
        // Each keystroke narrows the list and puts the first match on row 0. "KIT 2" lands on KIT
        // 200, "KIT 24" on KIT 240, and "KIT 249" leaves a single row.
        const QList<std::pair<QString, QString>> keys{
            {"K", "KIT 000"}, {"I", "KIT 000"}, {"T", "KIT 000"}, {" ", "KIT 000"},
            {"2", "KIT 200"}, {"4", "KIT 240"}, {"9", "KIT 249"}};
        for (const auto& [key, first] : keys) {
            QTest::keyClicks(search, key);
            QCOMPARE(grid->item(0, 1)->text(), first);
        }
        QCOMPARE(grid->rowCount(), 1);
        // Seven backspaces empty the seven-character search, and the list goes back to its first
        // page.
        for (int each = 0; each < 7; ++each)
            QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(grid->rowCount(), CompanyItems::PageRows);
        QCOMPARE(grid->item(0, 1)->text(), QString("KIT 000"));

        // "PANADOL 5" picks out item 15. Its nulled pack size shows as 1 in column 14, while the
        // count proves the row was not written.
        QTest::keyClicks(search, "PANADOL 5");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 14)->text(), QString("1"));
        QCOMPARE(screen.ws.db().value("select count(*) from stock where UNT is null").toInt(), 1);
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // Each tab comes up by its own key, the cursor in its first box, from any tab; the
    // company list's Enter names its company and lists its items.
    void everyTabComesUpByItsKey() {
        ChangeScreen screen;
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        // The list visits every tab starting from each of the other two tabs, so each Alt shortcut
        // is tried from more than one place.
        const QList<std::tuple<Qt::Key, int, QWidget*>> keys{
            {Qt::Key_T, 1, window->listCompanyBox()},
            {Qt::Key_G, 2, window->previousItemBox()},
            {Qt::Key_I, 0, window->box(StockChangeWindow::Code)},
            {Qt::Key_G, 2, window->previousItemBox()},
            {Qt::Key_T, 1, window->listCompanyBox()},
            {Qt::Key_I, 0, window->box(StockChangeWindow::Code)}};
        for (const auto& [key, tab, first] : keys) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            QCOMPARE(window->tabs()->currentIndex(), tab);
            QCOMPARE(QApplication::focusWidget(), first);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        screen.type(window->listCompanyBox(), "2");
        QCOMPARE(shown(*window, "listCompanyName"), QString("ABBOTT"));
        QCOMPARE(window->itemGrid()->rowCount(), 1);
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // Entering the previous code fills in the item's name. Code 16 is in use, so it brings up a
    // prompt and keeps Save disabled. Code 150 enables Save.
    void anItemCodeIsRenumberedByKeys() {
        ChangeScreen screen;
        screen.open();
        StockChangeWindow* window = screen.window;
        QVERIFY(window);
        window->tabs()->setCurrentIndex(2);
        screen.type(window->previousItemBox(), "15");
        QCOMPARE(window->itemNameBox()->text(), QString("PANADOL 500"));
        screen.type(window->newItemBox(), "16");
        QCOMPARE(screen.ws.prompter().last().title, QString("Item Code in Use"));
        QVERIFY(!window->saveItemCodeButton()->isEnabled());
        screen.type(window->newItemBox(), "150");
        QVERIFY(window->saveItemCodeButton()->isEnabled());
        // The click renames the item, so the invoice row now names 150. Save is disabled again and
        // the focus goes back to the previous-code box for the next change.
        QTest::mouseClick(window->saveItemCodeButton(), Qt::LeftButton);
        QVERIFY(!window->saveItemCodeButton()->isEnabled());
        QCOMPARE(screen.ws.db().value("select Itemcode from invoice").toString(), QString("150"));
        QCOMPARE(QApplication::focusWidget(), window->previousItemBox());
    }
};

QTEST_MAIN(StockChangeWindowTest)
#include "tst_stockchangewindow.moc"
