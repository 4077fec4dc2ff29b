// The credit and debt window inside the main window, worked with keys as the shop keeper works
// it: the two panels, the pick list, a new party, an entry corrected, the tabs.
#include "BooksFindings.h"
#include "CreditDebtShop.h"
#include "GridFit.h"
#include "ShopScreen.h"
#include "SmallSampleShop.h"
#include "WidgetLookup.h"

#include "accounts/CustomerAccounts.h"
#include "accounts/windows/AccountPanel.h"
#include "accounts/windows/AccountPickView.h"
#include "accounts/windows/BalanceSheetPage.h"
#include "accounts/windows/CreditDebtWindow.h"
#include "accounts/windows/CustomerPanel.h"
#include "accounts/windows/EntryCorrectionPage.h"
#include "accounts/windows/ExpenditurePage.h"
#include "accounts/windows/PartyPanel.h"
#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "sample/SampleShop.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace CreditDebtShop;

namespace {

// Gives null, with no wait, when the command opened no window; the short wait lets the window put
// the cursor in its first box before tests compare focus.
CreditDebtWindow* openWindow(MainWindow& main, const QString& command) {
    main.commandAction(command)->trigger();
    auto* window = main.findChild<CreditDebtWindow*>();
    if (window)
        QTest::qWait(50); // nothing moves the cursor afterwards
    return window;
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Each key goes to whatever widget has focus at that moment, so a run of presses follows the
    // cursor as Enter moves it from box to box.
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

// Replaces the text of the box that has the cursor, and presses Enter. (Ctrl+A is the menu's
// "Add Stock View" from every box.)
void retypeEnter(const QString& text) {
    // End then Shift+Home selects the whole line and Backspace removes it, which empties the box
    // whatever it held, even when it was already empty.
    press(Qt::Key_End);
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_Backspace);
    typeEnter(text);
}

} // namespace

class CreditDebtWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registeredAsCreditAndDebt() {
        const WindowRegistry registry = WindowCatalog::all();
        // The window is looked up in the catalog by WindowId::CreditDebt; its entry must have flag
        // 2, open maximized and be lockable.
        const WindowRegistry::Entry* entry = registry.find(WindowId::CreditDebt);
        QVERIFY(entry);
        QCOMPARE(entry->flag, 2);
        QVERIFY(entry->maximized);
        QVERIFY(entry->lockable);
    }

    void opensOnTheMenusTab_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("tab");
        // Each row pairs a menu command with the tab it must show: "Credit &Debt" gives tab 0 and
        // "&Expences" gives tab 1.
        QTest::newRow("credit and debt") << "Credit &Debt" << 0;
        QTest::newRow("expenses") << "&Expences" << 1;
    }
    void opensOnTheMenusTab() {
        QFETCH(QString, command);
        QFETCH(int, tab);
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, command);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), "Credit Debt Information");
        QVERIFY(window->parentWidget()->isMaximized());
        // The session marks the window as open under its flag for as long as it exists; the end of
        // this test checks that the mark is cleared on close.
        QVERIFY(ws.session().windowOpen(CreditDebtWindow::WindowFlag));
        QCOMPARE(window->tabs()->currentIndex(), tab);
        // Captions are compared verbatim, leading spaces and & mnemonics included.
        const QStringList captions{" &1 Credit Debt", "&2-Expenditure", " &3-Balance Sheet",
                                   " Edit Cedit Debit"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(window->tabs()->tabText(i), captions[i]);
        // Where the cursor starts depends on the tab: the customer number box on tab 0, the
        // expenditure code box on tab 1.
        QTRY_COMPARE(focused(), tab == 0 ? window->customerPanel()->box("number")
                                         : window->expenditurePage()->box("code"));

        // The panels as loaded: the first account, its balance with two decimals, the totals.
        CustomerPanel* customers = window->customerPanel();
        PartyPanel* parties = window->partyPanel();
        QCOMPARE(customers->title(), "TO Receive");
        QCOMPARE(parties->title(), "TO Pay (Party Payments)");
        QCOMPARE(customers->box("number")->text(), "1");
        QCOMPARE(customers->box("detail")->text(), "Details");
        // When the panel first loads, the balance has two decimals, "0.00"; browsing with Next
        // later shows whole numbers.
        QCOMPARE(customers->box("amount")->text(), "0.00");
        QCOMPARE(customers->totalText(), "1250");
        QCOMPARE(customers->dateText(), "15 - 03 - 2026");
        QCOMPARE(parties->box("name")->text(), "AL NOOR");
        QCOMPARE(parties->totalText(), "1300");
        // On the first account Previous is off and Next is on; the party Add button stays off
        // until "Clear To Add New" is pressed.
        QVERIFY(!customers->button("&Previous")->isEnabled());
        QVERIFY(customers->button("&Next")->isEnabled());
        QVERIFY(!parties->button("A&dd")->isEnabled());

        // The other command while it is open shows the other tab.
        main->commandAction(tab == 0 ? "&Expences" : "Credit &Debt")->trigger();
        // Deferred deletions are flushed so a replaced window has really gone; exactly one window
        // must be left, and 1 - tab turns tab 0 into 1 and tab 1 into 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(main->findChildren<CreditDebtWindow*>().size(), 1);
        // The window is looked up again because the earlier pointer may belong to a window that no
        // longer exists.
        window = main->findChild<CreditDebtWindow*>();
        QCOMPARE(window->tabs()->currentIndex(), 1 - tab);

        button(*window, "C&lose")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<CreditDebtWindow*>());
        QVERIFY(!ws.session().windowOpen(CreditDebtWindow::WindowFlag));
    }

    void browsesWithNextAndPrevious() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        CustomerPanel* customers = window->customerPanel();
        // Four clicks from account 1 land on account 8, the fixture's last customer, so Next is
        // off there; one Previous goes back to AHMED.
        for (int i = 0; i < 4; ++i)
            customers->button("&Next")->click();
        QCOMPARE(customers->box("number")->text(), "8");
        QCOMPARE(customers->box("amount")->text(), "250"); // browsing shows whole numbers
        QVERIFY(!customers->button("&Next")->isEnabled());
        customers->button("&Previous")->click();
        QCOMPARE(customers->box("name")->text(), "AHMED");
        QVERIFY(customers->button("&Next")->isEnabled());
    }

    // Received 500 and lent 200 on a balance of 1000, all by keys: two entries, the credit
    // first, the movements and cash in hand, and the panel shows the new balance and total.
    void aCustomerFoundAndSavedByKeys() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        CustomerPanel* customers = window->customerPanel();
        QTRY_COMPARE(focused(), customers->box("number"));
        // Number 7 and Enter load AHMED with his balance of 1000 and move the cursor on to the
        // detail box.
        retypeEnter("7");
        QCOMPARE(customers->box("name")->text(), "AHMED");
        QCOMPARE(customers->box("amount")->text(), "1000");
        QCOMPARE(focused(), customers->box("detail"));
        retypeEnter("cash on counter");
        QCOMPARE(focused(), customers->box("amount"));
        // Enter on the balance box leaves it as it is and moves on to the received box.
        press(Qt::Key_Return);
        QCOMPARE(focused(), customers->box("firstMoney"));
        typeEnter("5x00"); // letters never reach an amount box
        QCOMPARE(customers->box("firstMoney")->text(), "500");
        QCOMPARE(focused(), customers->box("secondMoney"));
        typeEnter("200");
        QCOMPARE(customers->box("secondMoney")->text(), "200");
        // After the lent box the cursor rests on the save button, and Space presses it.
        QCOMPARE(focused(), customers->button("&Save Changes"));
        press(Qt::Key_Space);

        // No prompt means the save went through without complaint.
        QCOMPARE(ws.prompter().count(), 0);
        // The balance works out as 1000 + 200 lent - 500 received = 700, and the panel total as
        // 1250 - 300 = 950.
        QCOMPARE(customers->box("amount")->text(), "700");
        QCOMPARE(customers->box("firstMoney")->text(), "");
        QCOMPARE(customers->box("secondMoney")->text(), "");
        QCOMPARE(customers->totalText(), "950");
        QCOMPARE(focused(), customers->box("number"));
        // Both entries carry the typed detail; the loan is numbered first (credit 200, balance
        // 1200), then the receipt (debit 500, balance 700).
        QCOMPARE(
            rowsOf(ws, "select nbr, Detail, Credit, Debit, Bal from AccDet where accno=7 "
                       "order by nbr"),
            QStringList({"1|opening|1000.00|0.00|1000.00", "2|cash on counter|200.00|0.00|1200.00",
                         "3|cash on counter|0.00|500.00|700.00"}));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 700.0);
        QCOMPARE(rowsOf(ws, "select Accno, Amount from Loan"), QStringList{"7|200.00"});
        QCOMPARE(rowsOf(ws, "select Accno, Amount from Cash"), QStringList{"7|500.00"});
        // Cash in hand records the 200 going out under Loc 3 and the 500 coming in under Loc 4.
        QCOMPARE(rowsOf(ws, "select Loc, INC, Out from CashinHand order by Loc"),
                 QStringList({"3|0.00|200.00", "4|500.00|0.00"}));
        QCOMPARE(rowsOf(ws, "select Code, Amount from assets where Code='7'"),
                 QStringList{"7|700.00"});

        // An empty name is refused and nothing is written.
        const QStringList before = everythingPosted(ws);
        customers->box("name")->clear();
        customers->button("&Save Changes")->click();
        QCOMPARE(ws.prompter().last().text, "One box is empty. Fill the box , please");
        QCOMPARE(everythingPosted(ws), before);
    }

    // The detail box: its starting text selected when the cursor lands there, so what is typed
    // replaces it; left alone it stores the posting's own words; each account starts afresh.
    void theDetailStartsAfreshForEachAccount() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        CustomerPanel* customers = window->customerPanel();
        QLineEdit* detail = customers->box("detail");
        QTRY_COMPARE(focused(), customers->box("number"));
        retypeEnter("7");
        QCOMPARE(focused(), detail);
        // Landing on the box selects its default "Details", so the first character typed replaces
        // it.
        QCOMPARE(detail->selectedText(), "Details");
        typeEnter("cheque 77");
        // Enter keeps the balance, 500 is received, and the empty entry leaves nothing lent.
        press(Qt::Key_Return); // the balance
        typeEnter("500");      // received
        typeEnter("");         // nothing lent
        customers->button("&Save Changes")->click();
        // Once saved, the detail box goes back to "Details" ready for the next account.
        QCOMPARE(detail->text(), "Details");

        QCOMPARE(focused(), customers->box("number"));
        retypeEnter("8");
        QCOMPARE(focused(), detail);
        QCOMPARE(detail->selectedText(), "Details");
        // Two Enters pass the untouched detail and the balance, then 100 is received; account 8's
        // entry is stored as "Amount Received", not as "Details".
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        typeEnter("100");
        customers->button("&Save Changes")->click();
        QCOMPARE(ws.prompter().count(), 0);
        // A single query serves both accounts, bound to 7 and then to 8, each giving its newest
        // entry.
        const QString last = "select Detail from AccDet where accno=? order by nbr desc limit 1";
        QCOMPARE(rowsOf(ws, last, {7}), QStringList{"cheque 77"});
        QCOMPARE(rowsOf(ws, last, {8}), QStringList{"Amount Received"});

        // A party's detail left alone stores "Amount Paid"; typed once, the next party's box
        // starts afresh.
        PartyPanel* parties = window->partyPanel();
        QLineEdit* partyDetail = parties->box("detail");
        parties->box("number")->setFocus();
        retypeEnter("2");
        // On the party side Enter after the number goes to the name, not to the detail as on the
        // customer side; one more Enter reaches the detail.
        QCOMPARE(focused(), parties->box("name"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), partyDetail);
        QCOMPARE(partyDetail->selectedText(), "Details");
        // Enter passes the detail and the balance, and 200 goes in the paid box; with the detail
        // untouched the entry is stored as "Amount Paid".
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        typeEnter("200"); // paid
        parties->button("Sa&ve Changes")->click();
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(rowsOf(ws, "select Detail from PartyDet where accno=2 order by sno desc limit 1"),
                 QStringList{"Amount Paid"});
        // A typed detail does not carry over: Next to another party sets the box back to
        // "Details".
        partyDetail->setText("bank draft");
        parties->button("Ne&xt")->click();
        QCOMPARE(partyDetail->text(), "Details");
        // The fixture's party 3 has no balance sheet row; where this posted the books agree.
        QCOMPARE(booksFindingsAt(ws.db(), {"Customer 7", "Customer 8", "Party 2", "Cash book"}),
                 QString());
    }

    // Up and Down walk the boxes, Down from the last customer box reaches the parties; Alt+K and
    // Alt+M reach the money boxes; Enter in Name waits for a number.
    void keysMoveBetweenTheBoxes() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        CustomerPanel* customers = window->customerPanel();
        PartyPanel* parties = window->partyPanel();
        QTRY_COMPARE(focused(), customers->box("number"));
        const QStringList order{"number", "name", "detail", "amount", "firstMoney", "secondMoney"};
        // Down goes through the customer boxes in this order, one box for each press.
        for (const QString& next : order.mid(1)) {
            press(Qt::Key_Down);
            QCOMPARE(focused(), customers->box(next));
        }
        // Down from the last customer box crosses to the party number box; Down and then Up comes
        // back to it.
        press(Qt::Key_Down);
        QCOMPARE(focused(), parties->box("number"));
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        QCOMPARE(focused(), parties->box("number"));

        // Alt+K jumps to the customer received box and Alt+M to the party paid box, wherever the
        // cursor is.
        press(Qt::Key_K, Qt::AltModifier);
        QCOMPARE(focused(), customers->box("firstMoney"));
        press(Qt::Key_M, Qt::AltModifier);
        QCOMPARE(focused(), parties->box("firstMoney"));

        // The mouse over a panel starts the idle counter again.
        ws.session().tickIdle();
        QTest::mouseMove(parties, QPoint(5, parties->height() - 5));
        QTRY_COMPARE(ws.session().idleCount(), 0);

        // With the number box empty, Enter in Name keeps the cursor where it is.
        customers->box("number")->clear();
        customers->box("name")->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(focused(), customers->box("name"));
    }

    // Several customers found: the list over the panel, 8 rows at a time, Up, Down, Enter, Esc.
    void thePickListByKeys() {
        TestWorkstation ws;
        ws.clock().set(QDateTime(Today, {10, 0}));
        ws.createShop("many customers", [](TestWorkstation& shop) {
            fill(shop);
            for (int i = 1; i <= 12; ++i)
                addCustomer(shop.db(), 100 + i, QString("AZ%1").arg(i, 2, 10, QChar('0')), i);
        });
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        CustomerPanel* customers = window->customerPanel();
        AccountPickView* pick = customers->pickList();
        QTRY_COMPARE(focused(), customers->box("number"));
        retypeEnter("a");
        QVERIFY(pick->isVisible());
        QCOMPARE(focused(), pick);
        QCOMPARE(pick->rowCount(), 13); // AHMED and the twelve
        QCOMPARE(pick->item(0, 1)->text(), "AHMED");
        QCOMPARE(pick->item(0, 2)->text(), "MAIN ROAD");
        // The list lies wholly inside the customer panel's own rectangle.
        QVERIFY(customers->rect().contains(pick->geometry()));
        // Eight rows show, no more.
        const int rowHeight = pick->rowHeight(0);
        QVERIFY(pick->viewport()->height() >= 8 * rowHeight);
        QVERIFY(pick->viewport()->height() < 9 * rowHeight);
        GridFit::verifyCells(pick);

        // Nine Downs from row 0 reach row 9, past the eight rows on view, so the table must
        // scroll; the list's own cursor and the table's current row move together.
        for (int i = 0; i < 9; ++i)
            press(Qt::Key_Down);
        QCOMPARE(pick->list().cursor(), 9);
        QCOMPARE(pick->currentRow(), 9);
        QVERIFY(pick->viewport()->rect().intersects(pick->visualItemRect(pick->item(9, 0))));
        // Up leaves row 8, which is AZ08, since row 0 is AHMED and rows 1 to 12 hold AZ01 to AZ12;
        // Enter loads 108 with balance 8 and goes on to the detail box.
        press(Qt::Key_Up);
        QCOMPARE(pick->list().cursor(), 8);
        press(Qt::Key_Return);
        QVERIFY(!pick->isVisible());
        QCOMPARE(customers->box("number")->text(), "108");
        QCOMPARE(customers->box("name")->text(), "AZ08");
        QCOMPARE(customers->box("amount")->text(), "8");
        QCOMPARE(focused(), customers->box("detail"));

        customers->box("number")->setFocus();
        retypeEnter("az");
        QVERIFY(pick->isVisible());
        // Escape hides the list, keeps the account that was loaded and puts the cursor back in the
        // number box.
        press(Qt::Key_Escape);
        QVERIFY(!pick->isVisible());
        QCOMPARE(focused(), customers->box("number"));
        QCOMPARE(customers->box("name")->text(), "AZ08");

        // The parties' list has no address; Enter goes back to the number.
        PartyPanel* parties = window->partyPanel();
        parties->box("number")->setFocus();
        // An empty search opens no list.
        retypeEnter("");
        QVERIFY(!parties->pickList()->isVisible());
        // ZEENAT is written straight into the table, so "z" finds two parties; one Down picks the
        // second row, party 9 with 40 open.
        ws.db().run("insert into topay (accno, Name, Amt) values (9, 'ZEENAT', 40)");
        retypeEnter("z");
        QCOMPARE(parties->pickList()->columnCount(), 3);
        QCOMPARE(parties->pickList()->rowCount(), 2);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(parties->box("number")->text(), "9");
        QCOMPARE(parties->box("amount")->text(), "40");
        // After a party is picked the cursor goes back to the number box, whereas on the customer
        // side it goes on to the detail.
        QCOMPARE(focused(), parties->box("number"));
    }

    // "Clear To Add New" proposes 4; the new party is added with its opening amount, then paid.
    void aPartyAddedAndPaid() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        PartyPanel* parties = window->partyPanel();
        // An existing party's amount is read only; "Clear To Add New" unlocks it for the opening
        // amount and enables Add.
        QVERIFY(parties->box("amount")->isReadOnly());
        parties->button("Clear &To Add New")->click();
        // The number proposed is 4, the next one after the fixture's parties 1 to 3.
        QCOMPARE(parties->box("number")->text(), "4");
        QCOMPARE(parties->box("name")->text(), "");
        QVERIFY(!parties->box("amount")->isReadOnly());
        QVERIFY(parties->button("A&dd")->isEnabled());
        QCOMPARE(focused(), parties->box("number"));
        typeEnter(""); // no party 4: on to the name
        QCOMPARE(focused(), parties->box("name"));
        // The leading spaces and lower case are typed on purpose: the name is stored trimmed and
        // in capitals as "NEW TRADERS".
        typeEnter("  new traders");
        // retypeEnter replaces the "Details" text already in the detail box.
        retypeEnter("first stock");
        QCOMPARE(focused(), parties->box("amount"));
        typeEnter("300");
        // Alt+D is the main window's "&Data" menu as well: the button is clicked.
        parties->button("A&dd")->click();

        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(parties->box("name")->text(), "NEW TRADERS");
        QVERIFY(parties->box("amount")->isReadOnly());
        QVERIFY(!parties->button("A&dd")->isEnabled());
        // The new party's 300 raises the party total from 1300 to 1600 and becomes its first
        // entry, sno 1, debit 300, balance 300.
        QCOMPARE(parties->totalText(), "1600");
        QCOMPARE(rowsOf(ws, "select accno, Name, Amt from topay where accno=4"),
                 QStringList{"4|NEW TRADERS|300.00"});
        QCOMPARE(rowsOf(ws, "select sno, Detail, Debit, Bal from PartyDet where accno=4"),
                 QStringList{"1|first stock|300.00|300.00"});

        // Alt+M reaches the paid box: 100 paid brings the party to 300 - 100 = 200 and the total
        // to 1600 - 100 = 1500, with a CashPaid row.
        press(Qt::Key_M, Qt::AltModifier);
        typeEnter("100");
        QCOMPARE(focused(), parties->box("secondMoney"));
        typeEnter("");
        QCOMPARE(focused(), parties->button("Sa&ve Changes"));
        press(Qt::Key_Space);
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(parties->box("amount")->text(), "200");
        QCOMPARE(parties->totalText(), "1500");
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=4"), 200.0);
        QCOMPARE(rowsOf(ws, "select Accno, Amount from CashPaid"), QStringList{"4|100.00"});

        // A party number in use is refused.
        parties->button("Clear &To Add New")->click();
        // The boxes are filled directly, reusing party 2; the refusal carries the title
        // "Duplicate" and party 2 still has a single row.
        parties->box("number")->setText("2");
        parties->box("name")->setText("AGAIN");
        parties->box("amount")->setText("5");
        parties->button("A&dd")->click();
        QCOMPARE(ws.prompter().last().title, "Duplicate");
        QCOMPARE(numberOf(ws, "select count(*) from topay where accno=2"), 1.0);
    }

    // "Edit" opens the correction tab on the customer; an entry's credit corrected, another
    // deleted, the balance following; clicking the tab without an account goes back.
    void anEntryCorrected() {
        TestWorkstation ws;
        openShop(ws);
        // A second entry for AHMED, a debit of 300 that leaves 700, is written before the screen
        // opens, so the correction grid has two rows.
        ws.db().run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, "
                    "invno) values (7, 2, '2026-02-01', 'paid in february', 0, 0, 300, 700, 0)");
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        QTabBar* bar = window->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QTRY_COMPARE(window->tabs()->currentIndex(), 0); // counter sale 1 has no entries

        CustomerPanel* customers = window->customerPanel();
        customers->box("number")->setFocus();
        retypeEnter("7");
        // Edit on the loaded account 7 switches to the correction tab, index 3, and lists its
        // entries.
        customers->button("Edit")->click();
        QCOMPARE(window->tabs()->currentIndex(), 3);
        EntryCorrectionPage* page = window->correctionPage();
        QCOMPARE(page->headingText(), "Customer No : 7     Name : AHMED");
        QTableWidget* grid = page->entryGrid();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, 0)->text(), "2");
        // Dates in the grid read like 01-Feb-2026, and balances are shown without decimals.
        QCOMPARE(grid->item(1, 2)->text(), "01-Feb-2026");
        QCOMPARE(grid->item(1, 7)->text(), "700");
        GridFit::verifyCells(grid);

        // Clicking any cell of row 0 loads entry 1 into the boxes, credit with two decimals, and
        // puts the cursor in the detail box.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 3)).center());
        QCOMPARE(page->box("number")->text(), "1");
        QCOMPARE(page->box("credit")->text(), "1000.00");
        QCOMPARE(focused(), page->box("detail"));
        // Raising the credit from 1000 to 1200 lifts the later balance by 200, from 700 to 900, on
        // the grid and for the customer.
        page->box("credit")->setText("1200");
        button(page, "Save")->click();
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(grid->item(1, 7)->text(), "900");
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 900.0);

        // Row 1, the 300 debit, is deleted after a Yes; the balance goes from 900 + 300 to 1200.
        page->chooseRow(1);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(page, "Delete")->click();
        QCOMPARE(ws.prompter().last().text, "Are you sure to delete the entry?");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 1200.0);

        // Clicking the tab again lists the last account; the party side has its own heading.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QCOMPARE(window->tabs()->currentIndex(), 3);
        QCOMPARE(grid->rowCount(), 1);
        window->tabs()->setCurrentIndex(0);
        PartyPanel* parties = window->partyPanel();
        parties->box("number")->setFocus();
        retypeEnter("2");
        // Edit on party 2 fills the same page with the party's heading and its single entry.
        parties->button("Edit")->click();
        QCOMPARE(page->headingText(), "Party Coed : 2     Name : ZAFAR TRADERS");
        QCOMPARE(grid->rowCount(), 1);
    }

    // The balance sheet tab opens with no cell being edited: a stray key and Enter change
    // nothing. A cell selected and typed into is edited, and a customer's row keeps its code.
    void theBalanceSheetEditsOnPurposeOnly() {
        TestWorkstation ws;
        ws.clock().set(QDateTime(Today, {10, 0}));
        ws.createShop();
        const Database db = ws.db();
        // Two customers lent money on the panel: each has its row in the assets.
        db.run("insert into customer (accno, Name, Address, Balance) values "
               "(7, 'AHMED', 'MAIN ROAD', 0)");
        // The doubled quote is SQL escaping, so the stored name is O'BRIEN, the same name passed
        // to save below.
        db.run("insert into customer (accno, Name, Address, Balance) values "
               "(8, 'O''BRIEN', 'MAIN ROAD', 0)");
        // Each customer is lent money through CustomerAccounts, 1000 and 250, which gives each a
        // row in the assets under his own code.
        QVERIFY(CustomerAccounts(ws.session()).save({"7", "AHMED", "", "0", "", "1000"}).saved);
        QVERIFY(CustomerAccounts(ws.session()).save({"8", "O'BRIEN", "", "0", "", "250"}).saved);
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        QTabBar* bar = window->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QTRY_COMPARE(window->tabs()->currentIndex(), 2);
        QTableWidget* assets = window->balanceSheetPage()->grid(BalanceSheet::Side::Assets);
        // A visible line edit inside the assets grid is taken to be the open cell editor; codes
        // reads the assets' codes in order.
        const auto editor = [&]() -> QLineEdit* {
            for (QLineEdit* open : assets->findChildren<QLineEdit*>())
                if (open->isVisible())
                    return open;
            return nullptr;
        };
        const auto editing = [&] { return editor() != nullptr; };
        const auto codes = [&] {
            QStringList found;
            for (const QVariantList& row : db.rows("select Code from assets order by Code"))
                found << row.value(0).toString();
            return found;
        };
        // With the grid focused but no cell chosen, a stray 7, Enter and Delete open no editor,
        // change no code and raise no prompt.
        assets->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(assets->hasFocus());
        QVERIFY(!editing());
        QTest::keyClick(assets, Qt::Key_7);
        QTest::keyClick(assets, Qt::Key_Return);
        QTest::keyClick(assets, Qt::Key_Delete);
        QTest::qWait(50);
        QVERIFY(!editing());
        QCOMPARE(codes(), (QStringList{"7", "8"}));
        QCOMPARE(ws.prompter().count(), 0);

        // Chosen with the mouse and typed over: the amount is taken, the code is not.
        const auto click = [&](int row, int column) {
            QTest::mouseClick(assets->viewport(), Qt::LeftButton, {},
                              assets->visualItemRect(assets->item(row, column)).center());
        };
        // A cell chosen with the mouse opens an editor on the first typed key, so 4 and then 7
        // read "47".
        click(0, 0);
        QTest::keyClick(assets, Qt::Key_4);
        QTRY_VERIFY(editing());
        QTest::keyClicks(editor(), "7");
        QCOMPARE(editor()->text(), QString("47"));
        // Enter on the code of a customer's row is refused with one message, and the codes stay 7
        // and 8.
        QTest::keyClick(editor(), Qt::Key_Return);
        QTRY_COMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text,
                 QString("This row belongs to customer 7: its code stays 7."));
        QCOMPARE(codes(), (QStringList{"7", "8"}));
        QTest::qWait(50); // the sheet is shown again after the edit
        // F2 on the amount opens the editor with the stored 1000.00; it is selected and replaced
        // with 900, which reaches the table.
        click(0, 2);
        QTest::keyClick(assets, Qt::Key_F2);
        QTRY_VERIFY(editing());
        QCOMPARE(editor()->text(), QString("1000.00"));
        editor()->selectAll();
        QTest::keyClicks(editor(), "900");
        QTest::keyClick(editor(), Qt::Key_Return);
        QTRY_COMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 900.0);

        // "Refresh" counts the customer once, at his balance.
        button(window->balanceSheetPage(), "Refresh")->click();
        QCOMPARE(numberOf(ws, "select count(*) from assets where Code='7'"), 1.0);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 1000.0);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // Every tab click drops the balance sheet's empty rows.
    void aTabClickDropsEmptySheetRows() {
        TestWorkstation ws;
        openShop(ws);
        // An asset with an amount of 0 counts as an empty row.
        ws.db().run("insert into assets (Code, Detail, Amount) values ('X1', 'nothing', 0)");
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        QTabBar* bar = window->tabs()->tabBar();
        // Clicking the tab already shown, 0, is enough to delete it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(numberOf(ws, "select count(*) from assets where Code='X1'"), 0.0);
    }

    // Money the panels or the expenses can not take is refused aloud on the shop of real
    // postings: the message, the typed text kept, the cursor back in its box, nothing written.
    void refusedMoneyStaysTyped_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("account"); // a select for the account typed in Acc Number
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // The accounts are chosen by query on the generated shop: number 2 for the counter, the
        // lowest customer above 3, the lowest party.
        const QString counter = "select 2";
        const QString customer = "select min(accno) from customer where accno>3";
        const QString party = "select min(accno) from topay";
        // Refusals on a counter account come under CustomerAccounts::Title; negative and exponent
        // amounts come under "Check the Number".
        QTest::newRow("received for a counter account") << "customer" << counter << "firstMoney"
                                                        << "100" << CustomerAccounts::Title;
        QTest::newRow("lent from a counter account") << "customer" << counter << "secondMoney"
                                                     << "300" << CustomerAccounts::Title;
        QTest::newRow("received below nothing") << "customer" << customer << "firstMoney"
                                                << "-500"
                                                << "Check the Number";
        QTest::newRow("lent as an exponent") << "customer" << customer << "secondMoney"
                                             << "1e3"
                                             << "Check the Number";
        QTest::newRow("paid below nothing") << "party" << party << "firstMoney"
                                            << "-500"
                                            << "Check the Number";
        QTest::newRow("received from a party below nothing") << "party" << party << "secondMoney"
                                                             << "-5"
                                                             << "Check the Number";
        // An expense needs no account, so its query is left empty.
        QTest::newRow("an expense below nothing") << "expense" << QString() << "amount"
                                                  << "-500"
                                                  << "Check the Number";
        QTest::newRow("an expense as an exponent") << "expense" << QString() << "amount"
                                                   << "1e3"
                                                   << "Check the Number";
    }
    void refusedMoneyStaysTyped() {
        QFETCH(QString, panel);
        QFETCH(QString, account);
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        TestWorkstation ws;
        ws.createShop("sample shop", [](TestWorkstation& shop) {
            // The shop is generated with real postings and its books agree beforehand, so any
            // finding afterwards would come from the refused entry.
            SampleShop(shop.session(), smallSampleShop()).generate();
        });
        QCOMPARE(booksFindings(ws.db()), QStringList{});
        const QStringList before = everythingPosted(ws);
        // The expense rows are counted separately and compared at the end.
        const long long expenses = ws.db().value("select count(*) from exp").toLongLong();
        const auto main = openShopScreen(ws);
        CreditDebtWindow* window = openWindow(*main, "Credit &Debt");
        QVERIFY(window);
        QLineEdit* refused = nullptr;
        if (panel == "expense") {
            // On the expenditure tab, code 5, the name Tea and a detail are entered, then the box
            // under test is picked by name.
            window->tabs()->setCurrentIndex(1);
            ExpenditurePage* page = window->expenditurePage();
            page->box("code")->setFocus();
            typeEnter("5");
            retypeEnter("Tea");
            typeEnter("for the counter");
            refused = page->box(boxName);
        } else {
            // Both panels are handled through AccountPanel so that the number and box steps are
            // shared.
            AccountPanel* side = panel == "customer"
                                     ? static_cast<AccountPanel*>(window->customerPanel())
                                     : static_cast<AccountPanel*>(window->partyPanel());
            side->box("number")->setFocus();
            // The account query runs on this shop, and its number is typed into the panel.
            retypeEnter(ws.db().value(account).toString());
            refused = side->box(boxName);
        }
        // By keys to the box and on to the command, which Enter presses.
        refused->setFocus();
        // End and Shift+Home select what the box holds, so the typed amount replaces it.
        press(Qt::Key_End);
        press(Qt::Key_Home, Qt::ShiftModifier);
        typeEnter(typed);
        // At most three more Enters until the cursor reaches a push button, the command; the
        // QVERIFY fails if none is reached.
        for (int boxes = 0; boxes < 3 && !qobject_cast<QPushButton*>(focused()); ++boxes)
            press(Qt::Key_Return);
        QVERIFY(qobject_cast<QPushButton*>(focused()));
        // Prompts are counted before the final Enter, which presses the command.
        const int said = ws.prompter().count();
        press(Qt::Key_Return);

        // Exactly one new message with the expected title; the typed text and the cursor stay in
        // the box, nothing is posted and the expense count is unchanged.
        QCOMPARE(ws.prompter().count(), said + 1);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(refused->text(), typed);
        QCOMPARE(focused(), refused);
        QCOMPARE(everythingPosted(ws), before);
        QCOMPARE(ws.db().value("select count(*) from exp").toLongLong(), expenses);
        QCOMPARE(booksFindings(ws.db()), QStringList{});
    }
};

// QTEST_MAIN builds the application object and runs every private slot, each _data slot before its
// test.
QTEST_MAIN(CreditDebtWindowTest)
#include "tst_creditdebtwindow.moc"
