// The invoice sheet window typed into with keys, as the shop keeper works it.
#include "InvoiceShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "base/NumberRule.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

// Each test here builds its own TestWorkstation and opened shop, so no test sees another's
// database rows; a slot whose name ends in _data feeds its rows to the slot of the same name
// without the suffix.
class InvoiceSheetWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; with test mode on, QStandardPaths hands out test-only writable
    // locations, so whatever the windows write stays out of the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A whole invoice typed only with keys: the account, two lines, then moving between rows; at
    // the end no prompt may have been raised at any step.
    void typesAnInvoiceWithKeys() {
        TestWorkstation ws;
        openShop(ws);
        addCustomer(ws.db(), 7, "AKRAM TRADERS", 150, "MILL ROAD");
        TestItem panadol;
        panadol.code = "P100";
        panadol.name = "PANADOL 500";
        // The shown price and cost are per unit of unt: 120 / 10 gives the 12.00 price and 80 / 10
        // the 8.00 cost asserted below.
        panadol.stp = 120;
        panadol.unt = 10;
        panadol.perpr = 80;
        addItem(ws.db(), panadol);
        TestItem brufen;
        brufen.code = "B200";
        brufen.name = "BRUFEN SYRUP";
        brufen.stp = 50;
        brufen.stax = 2;
        brufen.perpr = 40;
        addItem(ws.db(), brufen);

        InvoiceSheetWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Before anything is typed only the first row's code box is enabled, and the indicator
        // counts no lines.
        QCOMPARE(focused(), box(window, "accountBox"));
        QCOMPARE(shown(window, "rowIndicator"), QString("0 / 0"));
        QVERIFY(box(window, "code0")->isEnabled());
        QVERIFY(!box(window, "code1")->isEnabled());

        // Account 7 is the customer added above; Enter fills the name and address and a
        // two-decimal balance, retitles the window and moves to the first code box.
        typeEnter("7");
        QCOMPARE(box(window, "customerNameBox")->text(), QString("AKRAM TRADERS"));
        QCOMPARE(shown(window, "addressLine"), QString("MILL ROAD"));
        QCOMPARE(shown(window, "balanceValue"), QString("150.00"));
        QCOMPARE(window.windowTitle(), QString("INVOICE FOR AKRAM TRADERS"));
        QCOMPARE(focused(), box(window, "code0"));

        // The line is filled at once and focus skips the name to land on the price; by contrast
        // "amox", which matches three items in listsOpenOverTheRows, opens a list first.
        typeEnter("pan");
        QCOMPARE(focused(), box(window, "price0"));
        QCOMPARE(box(window, "name0")->text(), QString("PANADOL 500"));
        QCOMPARE(box(window, "price0")->text(), QString("12.00"));
        QCOMPARE(shown(window, "stockLine"), QString("Stock  :1000"));
        QCOMPARE(shown(window, "costValue"), QString("8.00"));
        // Backspace removes only the last digit, so the price arrives unselected with the cursor
        // at its end, unlike the discount box further on, whose 0.00 is selected and replaced by
        // the next keys.
        QTest::keyClick(focused(), Qt::Key_Backspace); // "12.0"
        QTest::keyClicks(focused(), ".5");             // a second point is dropped: "12.05"
        QCOMPARE(box(window, "price0")->text(), QString("12.05"));
        typeEnter("");
        QCOMPARE(focused(), box(window, "quantity0"));
        QTest::keyClicks(focused(), "5x"); // whole numbers only
        QCOMPARE(box(window, "quantity0")->text(), QString("5"));
        typeEnter("");
        QCOMPARE(focused(), box(window, "discount0"));
        QCOMPARE(box(window, "discount0")->selectedText(), QString("0.00"));
        // Enter on the discount completes the line: 12.05 × 5 = 60.25, less 10%, gives the net
        // below. The next row's code box opens, the indicator counts one line, the sheet is marked
        // N for unsaved and the stock line empties.
        typeEnter("10");
        QCOMPARE(focused(), box(window, "code1"));
        QCOMPARE(box(window, "net0")->text(), QString("54.23")); // 0.9 * 60.25 = 54.225
        QCOMPARE(box(window, "discount0")->text(), QString("10.00"));
        QCOMPARE(shown(window, "rowIndicator"), QString("1 / 1"));
        QCOMPARE(shown(window, "savedMarker"), QString("N"));
        QVERIFY(box(window, "code1")->isEnabled());
        QVERIFY(!box(window, "code2")->isEnabled());
        QCOMPARE(shown(window, "stockLine"), QString("Stock    :"));

        // With no unt set, quantity 2 at 50 gives 100, and the stax of 2 adds 2.00% for the 104.00
        // net; the empty Enters accept the price and a zero discount.
        typeEnter("B200");
        typeEnter("");
        typeEnter("2");
        typeEnter("");
        QCOMPARE(focused(), box(window, "code2"));
        QCOMPARE(box(window, "tax1")->text(), QString("2.00"));
        QCOMPARE(box(window, "net1")->text(), QString("104.00"));
        // The gross is the sum of the line nets, 54.23 + 104.00 = 158.23, and with no over-all
        // discount the net amount equals it; the profit is 54.23 − 5 × 8.00 = 14.23 plus 2 × (50 −
        // 40) = 20.00, with tax left out.
        QCOMPARE(shown(window, "grossLine"), QString("158.23"));
        QCOMPARE(shown(window, "totalDiscountLine"), QString("0.00"));
        QCOMPARE(shown(window, "netAmountLine"), QString("158.23"));
        QCOMPARE(shown(window, "invoiceProfit"), QString("34.23")); // 14.23 + 20.00
        QCOMPARE(shown(window, "rowIndicator"), QString("2 / 2"));
        QVERIFY(window.findChild<QPushButton*>("saveThisButton")->isEnabled());

        // Up goes to the row above and shows its item's stock, but the indicator still reads 2 /
        // 2; Ctrl+Up jumps to the first row and Ctrl+Down to the empty row after the last line.
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), box(window, "code1"));
        QCOMPARE(shown(window, "rowIndicator"), QString("2 / 2"));
        QCOMPARE(shown(window, "stockLine"), QString("Stock  :100"));
        QTest::keyClick(focused(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(focused(), box(window, "code0"));
        QTest::keyClick(focused(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(focused(), box(window, "code2"));
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    // Inside the main window, as the shop keeper works: F7 twice in an empty account box
    // (each time a message takes the focus), Down to the code, a line, F5. The sale is a
    // counter sale with its line; F12 then offers the unsaved invoice again.
    void emptyAccountBoxSavesACounterSaleInsideTheMainWindow() {
        TestWorkstation ws;
        openShop(ws);
        TestItem panadol{"P100", "PANADOL 500"};
        panadol.stp = 120;
        panadol.unt = 10;
        panadol.perpr = 80;
        addItem(ws.db(), panadol);
        // Here the sheet is reached through the main window's menu command and the
        // InvoiceSheetHost it creates, not built directly as in the other tests.
        const auto main = openShopScreen(ws);
        main->commandAction("Invoice-&1")->trigger();
        auto* host = main->findChild<InvoiceSheetHost*>();
        QVERIFY(host);
        InvoiceSheetWindow& window = host->sheetWindow();
        // QTRY_COMPARE keeps retrying, since focus moves about while the frame opens.
        QTRY_COMPARE(focused(), box(window, "accountBox"));
        // Opening the frame moves the focus about; the account box stays empty for the
        // account to be typed.
        QTest::qWait(50);
        // The short wait above lets late focus changes land before the empty text is checked.
        QCOMPARE(box(window, "accountBox")->text(), QString());

        QTest::keyClick(focused(), Qt::Key_F7);
        QTest::keyClick(focused(), Qt::Key_F7);
        // After the two presses of F7 the sheet is not a return invoice, before any line is typed.
        QVERIFY(!host->sheet().returnInvoice());
        // Down from the empty account box makes this a counter sale on account 1, as the saved
        // header checked below shows.
        QTest::keyClick(focused(), Qt::Key_Down);
        QTRY_COMPARE(focused(), box(window, "code0"));
        typeEnter("P100");
        typeEnter("");
        typeEnter("2");
        typeEnter("");
        // The answer is queued before F5 because the save question is asked while the key is being
        // handled, so a Yes is already waiting when it comes.
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Do you want to save the List?"
        QTest::keyClick(focused(), Qt::Key_F5);
        QVERIFY(host->sheet().saved());

        // The saved header carries account 1 and the counter-sale name; finish() releases the
        // query's result before further statements run on the same database.
        QSqlQuery header = ws.db().run("select Accno, Name from invpar");
        QVERIFY(header.next());
        QCOMPARE(header.value(0).toLongLong(), 1LL);
        QCOMPARE(header.value(1).toString(), QString("Counter Sale"));
        header.finish();
        QCOMPARE(ws.db().value("select count(*) from invoice").toInt(), 1);
        QCOMPARE(ws.db().value("select Stock from stock where Itemcode='P100'").toLongLong(), 99LL);

        auto* unsaved = host->findChild<QPushButton*>("unsavedButton");
        QVERIFY(unsaved);
        QTest::keyClick(focused(), Qt::Key_F12);
        QCOMPARE(host->sheet().lineCount(), 0);
        QVERIFY(unsaved->isEnabled());
    }

    // A refused over-all discount keeps the cursor and the typed text, by Enter or by a
    // click elsewhere, and the totals stay as they were until it is a percent.
    void aRefusedDiscountKeepsTheCursor() {
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("P100", "PANADOL 500");
        // No unt is set, so one unit at stp 100 gives the 100.00 net checked below.
        made.stp = 100;
        made.perpr = 50;
        addItem(ws.db(), made);
        InvoiceSheetWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(focused(), Qt::Key_Down); // a counter sale
        typeEnter("P100");
        typeEnter("");
        typeEnter("1");
        typeEnter("");
        QCOMPARE(shown(window, "netAmountLine"), QString("100.00"));

        // Clicking the percent option puts the focus straight into the percent box.
        window.findChild<QRadioButton*>("percentOption")->click();
        QLineEdit* percent = box(window, "percentBox");
        QCOMPARE(focused(), percent);
        // A discount of 150 percent is refused with one prompt under NumberRule's title; the text
        // stays and is selected, so the next keys replace it.
        typeEnter("150");
        QCOMPARE(ws.prompter().calls().size(), 1);
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        QCOMPARE(focused(), percent);
        QCOMPARE(percent->text(), QString("150"));
        QCOMPARE(percent->selectedText(), QString("150"));

        // A click on another box does not get past the refusal: the focus comes back, a second
        // prompt is raised and the net stays at 100.00.
        QTest::mouseClick(box(window, "code1"), Qt::LeftButton);
        QTRY_COMPARE(focused(), percent);
        QCOMPARE(ws.prompter().calls().size(), 2);
        QCOMPARE(percent->text(), QString("150"));
        QCOMPARE(shown(window, "netAmountLine"), QString("100.00"));

        QCOMPARE(percent->selectedText(), QString("150"));
        // A discount of 15% is accepted: 100.00 × 0.85 = 85.00. The focus moves on to the next
        // row's code box and no further prompt is raised.
        typeEnter("15");
        QTRY_COMPARE(shown(window, "netAmountLine"), QString("85.00"));
        QCOMPARE(focused(), box(window, "code1"));
        QCOMPARE(ws.prompter().calls().size(), 2);
    }

    // A point or a sign typed into the quantity stays as typed and is refused, naming the
    // box: never read as another whole number ("3.7" as 37, "-5" as 5).
    void aFractionOrASignInTheQuantityIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a fraction") << "3.7";
        QTest::newRow("a sign") << "-5";
    }
    // Runs once for each row of the _data slot above.
    void aFractionOrASignInTheQuantityIsRefused() {
        QFETCH(QString, typed);
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("P100", "PANADOL 500");
        made.stp = 100;
        made.perpr = 50;
        addItem(ws.db(), made);
        InvoiceSheetWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(focused(), Qt::Key_Down); // a counter sale
        typeEnter("P100");
        typeEnter("");
        QLineEdit* quantity = box(window, "quantity0");
        QCOMPARE(focused(), quantity);

        // The message must name the quantity box and quote the typed text; QVERIFY2 prints that
        // message if the check fails.
        typeEnter(typed);
        QCOMPARE(ws.prompter().calls().size(), 1);
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        QVERIFY2(ws.prompter().last().text.contains("quantity") &&
                     ws.prompter().last().text.contains("\"" + typed + "\""),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(focused(), quantity);
        QCOMPARE(quantity->text(), typed);
        // The line is not completed, so the net amount stays at 0.00.
        QCOMPARE(shown(window, "netAmountLine"), QString("0.00"));

        // The refused text is left selected, so "3" replaces it; Enter on the discount then
        // completes the line at 3 × 100 = 300.00.
        typeEnter("3");
        typeEnter("");
        QCOMPARE(shown(window, "netAmountLine"), QString("300.00"));
    }

    // A list of matching items opens over the rows. Keys move about in it, a sale price edited
    // there goes straight to the stock table, and Enter on a list row fills the invoice line.
    void listsOpenOverTheRows() {
        TestWorkstation ws;
        openShop(ws);
        for (const auto& [code, name] :
             {std::pair{"A1", "AMOXIL 250"}, {"A2", "AMOXIL 500"}, {"A3", "AMOXIL SYRUP"}}) {
            TestItem made;
            made.code = code;
            made.name = name;
            made.unt = 10;
            made.stp = 30;
            addItem(ws.db(), made);
        }
        InvoiceSheetWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(focused(), Qt::Key_Down); // leaving it empty: a counter sale
        QCOMPARE(focused(), box(window, "code0"));
        QCOMPARE(box(window, "accountBox")->text(), QString("1"));
        QCOMPARE(box(window, "customerNameBox")->text(), QString("Counter Sale"));

        // "amox" matches all three items, so the list opens with the focus on its first code cell.
        typeEnter("amox");
        QVERIFY(window.findChild<QWidget*>("lookupList")->isVisible());
        QCOMPARE(focused(), box(window, "listCode0"));
        QCOMPARE(shown(window, "listName0"), QString("AMOXIL 250"));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(!window.findChild<QWidget*>("lookupList")->isVisible());
        QCOMPARE(focused(), box(window, "code0"));

        typeEnter("amox");
        // Down moves to the second row of the list; Ctrl+Right jumps straight to its cost cell and
        // Right steps on to the sale cell.
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(focused(), box(window, "listCode1"));
        QTest::keyClick(focused(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(focused(), box(window, "listCost1"));
        QTest::keyClick(focused(), Qt::Key_Right);
        QCOMPARE(focused(), box(window, "listSale1"));
        box(window, "listSale1")->selectAll();
        // Typing 3.5 per unit stores 3.5 × unt 10 = 35 as the item's stp in the stock table, and
        // the cell shows it as 3.50.
        typeEnter("3.5");
        QCOMPARE(ws.db().value("select stp from stock where Itemcode = 'A2'").toDouble(), 35.0);
        QCOMPARE(box(window, "listSale1")->text(), QString("3.50"));
        QTest::keyClick(focused(), Qt::Key_Left);
        QTest::keyClick(focused(), Qt::Key_Left); // no further than the cost box
        QCOMPARE(focused(), box(window, "listCost1"));
        // Up moves to the row above and stays in the same column.
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), box(window, "listCost0"));
        QTest::keyClick(focused(), Qt::Key_Escape);

        typeEnter("amox");
        QTest::keyClick(focused(), Qt::Key_Down);
        // Enter on the second row picks A2: the list closes and the line takes its code and the
        // edited 3.50 price, with the focus on the price.
        typeEnter("");
        QVERIFY(!window.findChild<QWidget*>("lookupList")->isVisible());
        QCOMPARE(focused(), box(window, "price0"));
        QCOMPARE(box(window, "price0")->text(), QString("3.50"));
        QCOMPARE(box(window, "code0")->text(), QString("A2"));

        // Left from the price steps back to the name; F10 then empties the line and returns to its
        // code box.
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), box(window, "name0"));
        QTest::keyClick(focused(), Qt::Key_F10);
        QCOMPARE(focused(), box(window, "code0"));
        QCOMPARE(box(window, "code0")->text(), QString());
        QCOMPARE(box(window, "name0")->text(), QString());
    }
};

QTEST_MAIN(InvoiceSheetWindowTest)
#include "tst_invoicesheetwindow.moc"
