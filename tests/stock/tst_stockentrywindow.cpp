// The stock entry form typed into with keys, as the shop keeper works it.
#include "ShopScreen.h"
#include "StockShop.h"

#include "WidgetLookup.h"
#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "base/NumberRule.h"
#include "data/SettingsStore.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "stock/windows/StockEntryWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTest>

namespace {
// The party, an item, a new batch and its retail price and company discount as they come:
// the cursor is then in the first line's trade price.
void typeToTradePrice() {
    // Party "ali t", item "pan" and batch K1, then two empty Enters accept the retail price and
    // the company discount as offered.
    for (const char* typed : {"ali t", "pan", "K1", "", ""})
        typeEnter(typed);
}
} // namespace

class StockEntryWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends Qt's writable standard locations to test directories, so settings written by
    // the form stay out of the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void typesAndSavesACardWithKeys() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        StockEntryWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The title has two spaces between "Entry" and "Form".
        QCOMPARE(window.windowTitle(), QString("Stock Entry  Form"));
        QCOMPARE(focused(), box(window, "partyCodeBox"));
        QCOMPARE(shown(window, "cardNumber"), QString("Card No : 1"));
        // Only the first line's code cell is open. The next line opens once the first line is
        // complete.
        QVERIFY(box(window, "code0")->isEnabled());
        QVERIFY(!box(window, "code1")->isEnabled());

        // The typed "ali t" resolves to ALI TRADERS, and Enter moves the cursor to the first item
        // code.
        typeEnter("ali t");
        QCOMPARE(shown(window, "partyName"), QString("ALI TRADERS"));
        QCOMPARE(focused(), box(window, "code0"));

        typeEnter("pan");
        QCOMPARE(focused(), box(window, "batch0"));
        QCOMPARE(box(window, "name0")->text(), QString("PANADOL 500"));
        QCOMPARE(shown(window, "company"), QString("GSK"));
        // The company cell is read-only once an item is chosen.
        QVERIFY(box(window, "cmp0")->isReadOnly());
        typeEnter("K1");
        QCOMPARE(focused(), box(window, "retail0"));
        typeEnter("");
        QCOMPARE(focused(), box(window, "cpdis0"));
        typeEnter("");
        QCOMPARE(focused(), box(window, "tp0"));
        // The trade price offered is the retail price less the company discount. No discount is
        // taken here, so it is 120.00.
        QCOMPARE(box(window, "tp0")->text(), QString("120.00")); // retail less no discount
        box(window, "tp0")->selectAll();
        // The second point is dropped as typed, so "1.0.5" leaves "1.05".
        QTest::keyClicks(focused(), "1.0.5"); // one point only
        QCOMPARE(box(window, "tp0")->text(), QString("1.05"));
        box(window, "tp0")->selectAll();
        typeEnter("100");
        QCOMPARE(focused(), box(window, "stock0"));
        // The letter is dropped, leaving "10".
        QTest::keyClicks(focused(), "1x0"); // whole packs only
        QCOMPARE(box(window, "stock0")->text(), QString("10"));
        typeEnter("");
        typeEnter("2"); // bonus
        typeEnter("0"); // loose units
        typeEnter("");  // sales tax
        // Enter on an empty sales tax cell leaves 0.00.
        QCOMPARE(box(window, "stax0")->text(), QString("0.00"));
        typeEnter(""); // discount
        QCOMPARE(focused(), box(window, "unt0"));
        // Enter on the units cell opens the month picker for the expiry.
        typeEnter(""); // units as the item has them
        auto* month = window.findChild<QDateEdit*>("monthPicker");
        QVERIFY(month->isVisible());
        QCOMPARE(focused(), month);
        month->setDate(QDate(2027, 3, 1));
        // Return closes the picker and moves the cursor to the second line's code cell.
        QTest::keyClick(month, Qt::Key_Return);
        QVERIFY(!month->isVisible());
        QCOMPARE(focused(), box(window, "code1"));
        // The net is 100 trade price times 10 packs, which is 1000.00. The 2 bonus packs add
        // nothing to the net.
        QCOMPARE(box(window, "net0")->text(), QString("1000.00"));
        QCOMPARE(box(window, "exp0")->text(), QString("Mar-2027"));
        QCOMPARE(shown(window, "total"), QString("1000.00"));
        QCOMPARE(shown(window, "itemCount"), QString("1"));
        // No prompt was raised while typing the whole line.
        QVERIFY(ws.prompter().calls().isEmpty());

        // Both answers are queued before F5 because the save asks twice in a row, and the prompter
        // takes its answers in order.
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Credit?"
        QTest::keyClick(focused(), Qt::Key_F5);
        QVERIFY(window.card().saved());
        QCOMPARE(focused(), box(window, "paidBox"));
        QCOMPARE(numberOf(ws, "select Stock from stock where Itemcode='P100'"), 17.0);
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save the amount?"
        // The payable of 600 matches the card's 1000.00 less the 400 paid.
        typeEnter("400");
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=5"), 600.0);
        QCOMPARE(shown(window, "balanceCaption"), QString("New Balance:"));
        QCOMPARE(box(window, "paidBox")->text(), QString("Credit"));
        QCOMPARE(focused(), box(window, "code1"));

        // F12 starts the next card: card number 2, the cursor back at the party, and the line
        // cleared.
        QTest::keyClick(focused(), Qt::Key_F12);
        QCOMPARE(focused(), box(window, "partyCodeBox"));
        QCOMPARE(shown(window, "cardNumber"), QString("Card No : 2"));
        QCOMPARE(box(window, "code0")->text(), QString());
    }

    // A refused trade price keeps the cursor and the typed text, by Enter or by a click on
    // another cell.
    void aRefusedCellKeepsTheCursor() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        StockEntryWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeToTradePrice();
        QLineEdit* tp = box(window, "tp0");
        QCOMPARE(focused(), tp);
        tp->selectAll();
        // Three decimals break the number rule. One prompt is shown, and the text stays selected
        // in the cell, so the next keys replace it.
        typeEnter("1.234");
        QCOMPARE(ws.prompter().calls().size(), 1);
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        QCOMPARE(focused(), tp);
        QCOMPARE(tp->text(), QString("1.234"));
        QCOMPARE(tp->selectedText(), QString("1.234"));

        // Leaving by a click is refused as well. QTRY waits because the second prompt and the
        // return of the cursor come through the event loop.
        QTest::mouseClick(box(window, "stock0"), Qt::LeftButton);
        QTRY_COMPARE(ws.prompter().calls().size(), 2);
        QTRY_COMPARE(focused(), tp);
        QCOMPARE(tp->text(), QString("1.234"));

        // The selected text is replaced. Two decimals pass, and the cursor goes on to the packs.
        typeEnter("1.23");
        QCOMPARE(focused(), box(window, "stock0"));
    }

    // A point or a sign typed into a cell of whole packs or units stays as typed and is
    // refused, naming the cell: never read as another whole number ("3.5" packs as 35).
    void aFractionOrASignInAWholeCellIsRefused_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("packs, a fraction") << "stock0"
                                           << "3.5"
                                           << "stock";
        QTest::newRow("packs, a sign") << "stock0"
                                       << "-5"
                                       << "stock";
        QTest::newRow("loose units, a fraction") << "lunt0"
                                                 << "0.5"
                                                 << "loose units";
    }
    void aFractionOrASignInAWholeCellIsRefused() {
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        StockEntryWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeToTradePrice();
        box(window, "tp0")->selectAll();
        typeEnter("100");
        // Loose units come after packs and bonus, so both must be entered first to reach that
        // cell.
        if (cell == "lunt0") {
            typeEnter("10"); // packs
            typeEnter("");   // bonus
        }
        QLineEdit* refused = box(window, cell);
        QCOMPARE(focused(), refused);
        refused->selectAll();

        typeEnter(typed);
        QCOMPARE(ws.prompter().calls().size(), 1);
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        // The prompt must name the cell and quote the typed text exactly.
        QVERIFY2(ws.prompter().last().text.contains(named) &&
                     ws.prompter().last().text.contains("\"" + typed + "\""),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(focused(), refused);
        // The refused text is kept as typed, not changed into another number.
        QCOMPARE(refused->text(), typed);
    }

    // Inside the main window on a 1366x768 screen, as the shop keeper opens it: the first
    // keys go to the party, and the grid's name column shows an item's name whole.
    void opensReadyForThePartyInsideTheMainWindow() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL EXTRA 500MG TABLETS", 5, 0, 10, 100});
        const auto main = openShopScreen(ws);
        main->commandAction("&Add Stock")->trigger();
        auto* window = main->findChild<StockEntryWindow*>();
        QVERIFY(window);
        // QTRY waits until the sub window is shown and the cursor lands on the party cell.
        QTRY_COMPARE(focused(), box(*window, "partyCodeBox"));
        // After the wait, the focus is checked again, so a late event that moved the cursor would
        // fail the test.
        QTest::qWait(50); // nothing moves the cursor afterwards
        QCOMPARE(focused(), box(*window, "partyCodeBox"));

        typeEnter("ali t");
        QCOMPARE(shown(*window, "partyName"), QString("ALI TRADERS"));
        // Choosing this party sets the payment cell to Credit.
        QCOMPARE(box(*window, "paidBox")->text(), QString("Credit"));
        QCOMPARE(focused(), box(*window, "code0"));
        typeEnter("P100");
        QCOMPARE(focused(), box(*window, "batch0"));

        QLineEdit* name = box(*window, "name0");
        QCOMPARE(name->text(), QString("PANADOL EXTRA 500MG TABLETS"));
        // The name cell must be wider than its full name by more than 10 pixels.
        QVERIFY2(name->width() > name->fontMetrics().horizontalAdvance(name->text()) + 10,
                 qPrintable(QString("name %1 px wide").arg(name->width())));
        // Every cell of a row is on the screen, the net last.
        QLineEdit* net = box(*window, "net0");
        QVERIFY(net->isVisible());
        // The right edge of the net cell, mapped into the form, must not pass the form's width.
        QVERIFY(net->mapTo(window, QPoint(net->width(), 0)).x() <= window->width());
        // The widest value expected in each cell. Each cell must be wider than its value's text.
        const QList<std::pair<const char*, const char*>> values{
            {"code0", "PAN0001"}, {"batch0", "B2412345"}, {"retail0", "12345.00"},
            {"tp0", "12345.00"},  {"stock0", "9999"},     {"exp0", "Mar-2027"},
            {"net0", "123456.00"}};
        for (const auto& [cell, value] : values) {
            QLineEdit* edit = box(*window, cell);
            QVERIFY2(edit->width() > edit->fontMetrics().horizontalAdvance(value), cell);
        }
    }

    // Inside the main window: an unknown party is said at Enter and the next keys replace its
    // code; the cursor's cell is cyan with blue text, a stored line's Name, Stock and Disc
    // light green; a click on the heading lists the lines' expiries.
    void partyCellColoursAndExpiriesInsideTheMainWindow() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        const auto main = openShopScreen(ws);
        main->commandAction("&Add Stock")->trigger();
        auto* window = main->findChild<StockEntryWindow*>();
        QVERIFY(window);
        QLineEdit* party = box(*window, "partyCodeBox");
        QTRY_COMPARE(focused(), party);
        ws.prompter().clear();

        // An unknown code raises one "Party Not Found" prompt and keeps the cursor on the party
        // cell.
        typeEnter("77");
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Party Not Found"));
        QCOMPARE(focused(), party);
        QTest::keyClicks(focused(), "ali t");
        // The cell reads "ali t" and not "77ali t", so the unknown code was replaced by the new
        // keys.
        QCOMPARE(party->text(), QString("ali t"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(shown(*window, "partyName"), QString("ALI TRADERS"));

        // One line: the item, its batch, prices and quantities, then its month.
        for (const char* typed : {"pan", "K1", "", "", "100", "10", "0", "0", "", "", ""})
            typeEnter(typed);
        auto* month = window->findChild<QDateEdit*>("monthPicker");
        QCOMPARE(focused(), month);
        month->setDate(QDate(2027, 3, 1));
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(focused(), box(*window, "code1"));

        // Returns a cell's background and text colours as a pair.
        const auto colours = [window](const char* cell) {
            const QPalette palette = box(*window, cell)->palette();
            return std::pair{palette.color(QPalette::Base), palette.color(QPalette::Text)};
        };
        QCOMPARE(colours("code1").first, QColor(Qt::cyan));
        QCOMPARE(colours("code1").second, QColor(Qt::blue));
        // Light green, with red and blue at 0xC0 and green at full.
        const QColor lightGreen(0xC0, 0xFF, 0xC0);
        for (const char* cell : {"name0", "stock0", "disc0"})
            QCOMPARE(colours(cell).first, lightGreen);
        // Takes the batch cell's colour as the plain colour. Both the stored line's code and the
        // empty next line's name must share it.
        const QColor plain = colours("batch0").first;
        QVERIFY(plain != lightGreen && plain != QColor(Qt::cyan));
        QCOMPARE(colours("code0").first, plain);
        QCOMPARE(colours("name1").first, plain);

        ws.prompter().clear();
        QTest::mouseClick(window->findChild<QLabel*>("heading"), Qt::LeftButton);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Expiry Dates"));
        // The listing shows the name in mixed case, numbered, with its batch and month.
        QCOMPARE(ws.prompter().last().text, QString("1  Panadol 500  Batch K1:  Mar-2027"));
    }

    // "&Close" hands the front back to the invoice sheet, maximized.
    void closingBringsTheSheetBack() {
        TestWorkstation ws;
        openStockShop(ws);
        const auto main = openShopScreen(ws);
        auto* sheet = openReadySheet(*main);
        QVERIFY(sheet);
        // Restores the sheet from maximized, so closing the form must maximize it again.
        main->workspace()->activeSubWindow()->showNormal();
        QTest::qWait(50);
        main->commandAction("&Add Stock")->trigger();
        auto* window = main->findChild<StockEntryWindow*>();
        QVERIFY(window);
        button(window, "&Close")->click();
        // Closing deletes the form later, so pending deferred deletes are run before checking that
        // it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<StockEntryWindow*>());
        // The session's open-window flag for the form is cleared on close.
        QVERIFY(!ws.session().windowOpen(StockEntryWindow::WindowFlag));
        QMdiSubWindow* active = main->workspace()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(active->widget(), sheet);
        QVERIFY(active->isMaximized());
    }

    // A card saved for the credit section, its payment not entered: "&Close" asks before
    // the form goes, and No keeps it open.
    void closingAsksForAPendingPayment() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        const auto main = openShopScreen(ws);
        main->commandAction("&Add Stock")->trigger();
        auto* window = main->findChild<StockEntryWindow*>();
        QVERIFY(window);
        // Fills the card through its own calls instead of keys.
        StockCard& card = window->card();
        card.setPartyCodeText("5");
        card.enter();
        card.focusOn(CardBox::Cell);
        QVERIFY(
            typeLine(card, knownLine("P100", "K1", "100", "3", "0", "0", "10"), QDate(2027, 3, 1)));
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Credit?"
        // Two Yes answers save the card on credit with no amount entered, which leaves the payment
        // pending.
        card.requestSave(false);
        QVERIFY(card.paymentPending());

        ws.prompter().clear();
        // No to the pending-payment question keeps the form open, and Yes at the next close lets
        // it go.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        button(window, "&Close")->click();
        QCOMPARE(ws.prompter().last().text, StockCard::pendingPaymentText());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main->findChild<StockEntryWindow*>());

        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(window, "&Close")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<StockEntryWindow*>());
    }

    // The autosave whose table is gone says so once and keeps the list on the next tick.
    void autosaveSaysAFailureOnceAndTriesAgain() {
        TestWorkstation ws;
        openStockShop(ws);
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 0, 10, 100});
        StockEntryWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeToTradePrice();
        box(window, "tp0")->selectAll();
        for (const char* typed : {"100", "10", "", "0", "", ""})
            typeEnter(typed);
        typeEnter(""); // units as the item has them
        auto* month = window.findChild<QDateEdit*>("monthPicker");
        month->setDate(QDate(2027, 3, 1));
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(focused(), box(window, "code1"));
        ws.prompter().clear();
        // Renaming the table away makes every autosave fail. Two ticks must still raise only one
        // prompt.
        ws.db().run("alter table ChngStock rename to Gone");
        window.autosave();
        window.autosave();
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(ws.prompter().last().text.startsWith("The unsaved list was not kept"));
        // With the table back, the next tick succeeds silently and keeps the one typed line.
        ws.db().run("alter table Gone rename to ChngStock");
        window.autosave();
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.db().value("select count(*) from ChngStock").toInt(), 1);
    }

    void theMainWindowOpensItBehindItsLock() {
        TestWorkstation ws;
        openStockShop(ws);
        // Builds the main window directly from the whole window catalog.
        MainWindow main(ws.session(), WindowCatalog::all());
        QAction* addStock = main.commandAction("&Add Stock");
        QVERIFY(addStock->isEnabled());
        addStock->trigger();
        auto* area = main.findChild<QMdiArea*>();
        // The command opens exactly one sub window, holding the form.
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(qobject_cast<StockEntryWindow*>(area->subWindowList().first()->widget()));
        QVERIFY(ws.session().windowOpen(StockEntryWindow::WindowFlag));
        // The purchase tool stays enabled while the form is open.
        QVERIFY(main.toolAction("Purch")->isEnabled());
    }
};

QTEST_MAIN(StockEntryWindowTest)
#include "tst_stockentrywindow.moc"
