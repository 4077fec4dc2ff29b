// The statements window inside the main window at 1366x768, opened as the shop keeper opens
// it: the toolbar's "D. Sale" (through the Daily Sale password while its lock is on), the
// daily report's sale tab and the invoice sheet's "Repor&ts"; then its tabs worked with their
// keys.
#include "GridFit.h"
#include "ShopScreen.h"
#include "StatementsShop.h"
#include "WidgetLookup.h"

#include "accounts/windows/BillPaymentWindow.h"
#include "app/MainWindow.h"
#include "data/SettingsRow.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "reports/windows/AccountSummaryPage.h"
#include "reports/windows/DailyReportWindow.h"
#include "reports/windows/PendingBillPage.h"
#include "reports/windows/StatementsWindow.h"
#include "security/windows/FeatureCheckWindow.h"
#include "widgets/ReportWindow.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace StatementsShop;

// The type is declared so that QSignalSpy can hold the PendingBill carried by loadRecordChosen,
// and value<PendingBill>() can take it back out.
Q_DECLARE_METATYPE(PendingBill)

namespace {

// Sends the Alt shortcut to whichever widget has the focus, as a keyboard user would. A shortcut
// therefore works only while the focus is inside the window that owns it.
void pressAlt(Qt::Key key) {
    QTest::keyClick(focused(), key, Qt::AltModifier);
}

// Triggers the toolbar action, then returns the first StatementsWindow under the main window, or
// null when none opened.
StatementsWindow* openByToolbar(MainWindow& main) {
    main.toolAction("D. Sale")->trigger();
    return main.findChild<StatementsWindow*>();
}

// Reads one grid row as text. A cell that has no item counts as an empty string.
QStringList rowTexts(QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Pays a bill in the payment window that "&Load Record" opens over the main window: the
// login password (empty on a new shop), the outstanding amount it proposes, "&OK", then out.
// Any other modal window is shut and counted in `strays`.
void payInTheDialog(QWidget* context, int& paid, int& strays) {
    // The zero-delay timer fires once events are processed, which happens inside the payment
    // window's own modal loop. The keys therefore reach the dialog while the "&Load Record" key
    // press is still waiting on it.
    QTimer::singleShot(0, context, [&paid, &strays] {
        // If no modal window shows within five seconds, it returns and leaves both counters
        // unchanged, so the caller sees paid at 0.
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
            return;
        auto* payment = qobject_cast<BillPaymentWindow*>(QApplication::activeModalWidget());
        if (!payment) {
            ++strays;
            // Any other modal dialog is rejected so that the test goes on instead of waiting
            // inside it.
            qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            return;
        }
        // The offscreen platform does not hand the focus over by itself.
        payment->activateWindow();
        if (!QTest::qWaitFor([payment] { return payment->isActiveWindow(); })) {
            ++strays;
            payment->reject();
            return;
        }
        QTest::keyClick(focused(), Qt::Key_Return); // the password
        QTest::keyClick(focused(), Qt::Key_Return); // the amount proposed
        QTest::keyClick(focused(), Qt::Key_Return); // "&OK"
        // paid rises only after all three keys have gone in, just before the window is shut.
        ++paid;
        payment->reject();
    });
}

// Waits for a report window's read; false when there is none or it does not end.
bool finishedReading(ReportWindow* report) {
    // A null report short-circuits to false, so callers can pass shownReport() straight through.
    return report && QTest::qWaitFor([report] { return !report->reading(); }, 10000);
}

} // namespace

class StatementsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // In test mode QStandardPaths points to separate test locations, so the runs keep away
        // from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        // Registering the type lets the signal spy store the PendingBill argument as a QVariant.
        qRegisterMetaType<PendingBill>();
    }

    void figuresAndPrintouts() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        QVERIFY(main->toolAction("D. Sale")->isEnabled());
        StatementsWindow* window = openByToolbar(*main);
        QVERIFY(window);
        // As opened from the toolbar, the window has a one-space title, is maximized in its
        // subwindow and has three tabs whose mnemonics are the Alt keys 1 to 3.
        QCOMPARE(window->windowTitle(), QString(" "));
        QVERIFY(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isMaximized());
        QCOMPARE(window->tabs()->tabText(0), QString("&1 Reports"));
        QCOMPARE(window->tabs()->tabText(1), QString(" &2 Pending Bills"));
        QCOMPARE(window->tabs()->tabText(2), QString("&3 Account Summary"));
        // The focus starts on the "&Today" choice, so the Alt keys below reach the window without
        // a click first.
        QTRY_VERIFY(focused() && focused()->property("text").toString() == "&Today");

        // Today, as it opens.
        QCOMPARE(window->period(), ReportPeriod::today(Today));
        QCOMPARE(window->summaryTitle(), QString("Today Sale ( 15 - 03 - 2026 )"));
        QTableWidget* box = window->summaryBox();
        QCOMPARE(rowTexts(box, 0), (QStringList{"1000.00", "150.00"}));
        QCOMPARE(rowTexts(box, 1), (QStringList{"200.00", "30.00"}));
        QCOMPARE(rowTexts(box, 2), (QStringList{"800.00", "120.00"}));
        // The window has two date edits. The start edit stays hidden until Date wise is chosen; as
        // opened, they hold the 1st of the month and Today.
        const QList<QDateEdit*> dates = window->findChildren<QDateEdit*>();
        QCOMPARE(dates.size(), 2);
        QVERIFY(!dates[0]->isVisible());
        QCOMPARE(dates[0]->date(), QDate(2026, 3, 1));
        QCOMPARE(dates[1]->date(), Today);

        // This month, by its key.
        pressAlt(Qt::Key_M);
        QTRY_COMPARE(window->summaryTitle(), QString("This month Sale ( March, 2026 )"));
        QCOMPARE(rowTexts(box, 2), (QStringList{"1400.00", "200.00"}));

        // "Sale Report" is the default printout; it covers the first of the month to today.
        button(window, "Show Report")->click();
        ReportWindow* report = window->shownReport();
        QVERIFY(finishedReading(report));
        QCOMPARE(report->description().name, QString("TotSale"));
        QCOMPARE(report->parameters().period.from, QDate(2026, 3, 1));
        QCOMPARE(report->rows().rowCount(), 6LL);
        QCOMPARE(report->rows().totalText(5), QString("1410.00"));
        // Closing the report's subwindow and flushing deferred deletions removes it before the
        // statements window is used again.
        qobject_cast<QMdiSubWindow*>(report->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Date wise: the dates show, and each change reads again.
        main->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QTRY_VERIFY(window->isActiveWindow());
        for (QRadioButton* choice : window->findChildren<QRadioButton*>())
            if (choice->text() == "Date &wise")
                choice->click();
        QTRY_VERIFY(dates[0]->isVisible());
        // Setting the end date alone rereads the figures: the title and first row show the
        // 1st–10th figures without a button press.
        dates[1]->setDate(QDate(2026, 3, 10));
        QCOMPARE(window->summaryTitle(), QString("Sale of Date ( 01-03-2026  To 10-03-2026 )"));
        QCOMPARE(rowTexts(box, 0), (QStringList{"600.00", "80.00"}));

        // chooseReport selects the printout that "Show Report" then opens, here the purchase
        // return for the 1st to the 10th.
        window->chooseReport(Statements::Report::PurchaseReturn);
        button(window, "Show Report")->click();
        report = window->shownReport();
        QVERIFY(finishedReading(report));
        QCOMPARE(report->description().name, QString("rptPerRet"));
        QCOMPARE(report->rows().rowCount(), 1LL);

        // "Clo&se" unloads it.
        main->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        button(window, "Clo&se")->click();
        // Deferred deletions are flushed so that findChild no longer sees the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<StatementsWindow*>());
    }

    void pendingBillsAndLoadRecord() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        StatementsWindow* window = openByToolbar(*main);
        QVERIFY(window);
        QSignalSpy loaded(window, &StatementsWindow::loadRecordChosen);
        pressAlt(Qt::Key_M);
        QTRY_COMPARE(window->period().kind, ReportPeriod::Kind::ThisMonth);
        pressAlt(Qt::Key_2);
        QTRY_COMPARE(window->tabs()->currentIndex(), int(StatementsWindow::PendingBillsTab));
        PendingBillPage* page = window->pendingBills();
        QTableWidget* grid = page->grid();
        // This month, Pending shows invoices 1 and 3 only, since invoice 2 is paid in full.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(rowTexts(grid, 0),
                 (QStringList{"1", "7", "AKRAM TRADERS", "MAIN ROAD", "15 - Mar - 2026", "1000.00",
                              "400.00", "600.00"}));
        QCOMPARE(rowTexts(grid, 1)[0], QString("3"));
        GridFit::verifyReadable(grid);
        // The balance column, index 7, is right-aligned like the other amounts a reader compares.
        QVERIFY(grid->item(0, 7)->textAlignment() & Qt::AlignRight);
        QVERIFY(page->loadButton()->isEnabled());

        // "&Load Record" hands the chosen bill over whole to the payment window; the payment
        // refreshes the list behind it.
        grid->selectRow(1);
        // These counters are filled by the timer that payInTheDialog arms. It has to be armed
        // before Alt+L, because the payment window takes over the event loop until it closes.
        int paid = 0;
        int strays = 0;
        payInTheDialog(window, paid, strays);
        pressAlt(Qt::Key_L);
        // By the time pressAlt returns, the payment window has come and gone. Invoice 3 now stores
        // 100 received, and the refreshed grid keeps only invoice 1.
        QCOMPARE(paid, 1);
        QCOMPARE(strays, 0);
        QCOMPARE(loaded.count(), 1);
        // The bill handed over carries the row's figures as read before the payment: 99 received,
        // not the 100 stored afterwards.
        const auto bill = loaded.takeFirst().at(0).value<PendingBill>();
        QCOMPARE(bill.invoiceNumber, 3LL);
        QCOMPARE(bill.accountNumber, 8LL);
        QCOMPARE(bill.name, QString("NADEEM"));
        QCOMPARE(bill.billTotal, 100.0);
        QCOMPARE(bill.received, 99.0);
        QCOMPARE(ws.db().value("select Rec from invpar where invno=3").toDouble(), 100.0);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rowTexts(grid, 0)[0], QString("1"));
        // Back from the modal window (the offscreen platform does not activate it again).
        main->activateWindow();
        grid->setFocus();
        QTRY_COMPARE(focused(), grid);

        // All bills: a bill paid in full shows, and hands nothing over.
        pressAlt(Qt::Key_B);
        QTRY_COMPARE(grid->rowCount(), 3);
        QCOMPARE(rowTexts(grid, 1)[0], QString("2"));
        grid->selectRow(1);
        pressAlt(Qt::Key_L);
        // Selecting paid invoice 2 and pressing Alt+L emits nothing and opens no modal window.
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        // Alt+N goes back to the pending list, which again holds only invoice 1.
        pressAlt(Qt::Key_N);
        QTRY_COMPARE(grid->rowCount(), 1);

        // A duration without bills leaves "&Load Record" disabled.
        pressAlt(Qt::Key_T);
        QTRY_COMPARE(window->period().kind, ReportPeriod::Kind::Today);
        // Paying invoice 1 in the database changes nothing on screen until "Show List" reads
        // again. After that, today has no pending bill and the load button is disabled.
        ws.db().run("update invpar set Rec=1000 where invno=1");
        button(page, "Show List")->click();
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(!page->loadButton()->isEnabled());
    }

    void accountSummary() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        StatementsWindow* window = openByToolbar(*main);
        QVERIFY(window);
        pressAlt(Qt::Key_3);
        QTRY_COMPARE(window->tabs()->currentIndex(), int(StatementsWindow::AccountSummaryTab));
        AccountSummaryPage* page = window->accountSummary();
        // The tab opens on account 4, with an empty grid and a zero opening balance.
        QCOMPARE(page->accountBox()->text(), QString("4"));
        QCOMPARE(page->grid()->rowCount(), 0);
        QCOMPARE(page->text("opening"), QString("OPENING BALANCE :  0.00"));

        // An account without a customer blanks the lines and keeps the cursor.
        page->accountBox()->setFocus();
        page->accountBox()->selectAll();
        // The account box takes digits only, so typing "9x9" leaves "99".
        QTest::keyClicks(page->accountBox(), "9x9");
        QCOMPARE(page->accountBox()->text(), QString("99"));
        // Return on an account with no customer blanks the name and keeps the focus in the box. On
        // account 7, Return fills the lines and moves the focus to the report button.
        QTest::keyClick(page->accountBox(), Qt::Key_Return);
        QCOMPARE(page->text("name"), QString());
        QCOMPARE(focused(), page->accountBox());

        page->accountBox()->selectAll();
        QTest::keyClicks(page->accountBox(), "7");
        QTest::keyClick(page->accountBox(), Qt::Key_Return);
        QCOMPARE(page->text("name"), QString("AKRAM TRADERS"));
        QCOMPARE(page->text("address"), QString("LAHORE MAIN ROAD"));
        QCOMPARE(focused(), page->reportButton());

        // Entries are read only when "Show" is pressed; for today that is the one entry with
        // opening 1200.
        button(page, "Show")->click();
        QCOMPARE(page->grid()->rowCount(), 1);
        QCOMPARE(page->text("opening"), QString("OPENING BALANCE : 1200.00"));
        QCOMPARE(rowTexts(page->grid(), 0),
                 (QStringList{"15 - March - 2026", "entry 4", "0.00", "0.00", "400.00", "800"}));
        GridFit::verifyReadable(page->grid());

        // Changing to this month does not reread until "Show" is pressed. Then three entries show,
        // and the opening is the balance before the 1st, 1000.
        pressAlt(Qt::Key_M);
        QTRY_COMPARE(window->period().kind, ReportPeriod::Kind::ThisMonth);
        button(page, "Show")->click();
        QCOMPARE(page->grid()->rowCount(), 3);
        QCOMPARE(page->text("opening"), QString("OPENING BALANCE : 1000.00"));

        // Space on the report button opens the AccDetail printout, with the customer's name as its
        // codeName parameter.
        QTest::keyClick(page->reportButton(), Qt::Key_Space);
        ReportWindow* report = page->shownReport();
        QVERIFY(finishedReading(report));
        QCOMPARE(report->description().name, QString("AccDetail"));
        QCOMPARE(report->rows().rowCount(), 3LL);
        QCOMPARE(report->parameters().codeName, QString("AKRAM TRADERS"));
    }

    // A read that fails is said once, with the data file and its cause; the window stays.
    void aFailedReadIsSaid() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        StatementsWindow* window = openByToolbar(*main);
        QVERIFY(window);
        // Dropping the Return table makes the next figures read fail. The prompt count taken
        // before it shows that the change of period reports the failure exactly once.
        ws.db().run("drop table Return");
        const qsizetype before = ws.prompter().calls().size();
        pressAlt(Qt::Key_M);
        QTRY_COMPARE(window->period().kind, ReportPeriod::Kind::ThisMonth);
        QCOMPARE(ws.prompter().calls().size(), before + 1);
        QCOMPARE(ws.prompter().last().title, QString("Statements"));
        QVERIFY2(ws.prompter().last().text.startsWith("The sale figures could not be read from "),
                 qPrintable(ws.prompter().last().text));
        // After the failed read the summary shows zeros rather than the earlier figures.
        QCOMPARE(rowTexts(window->summaryBox(), 2), (QStringList{"0.00", "0.00"}));

        // Opening the account summary tab reads its entries at once, so dropping AccDet makes that
        // read fail as well. The grid stays empty and the window stays open.
        ws.db().run("drop table AccDet");
        pressAlt(Qt::Key_3);
        QTRY_COMPARE(window->tabs()->currentIndex(), int(StatementsWindow::AccountSummaryTab));
        QVERIFY(ws.prompter().last().text.startsWith("The account entries could not be read"));
        QCOMPARE(window->accountSummary()->grid()->rowCount(), 0);
        QVERIFY(main->findChild<StatementsWindow*>());
    }

    void theDailySaleLockAsksFirst() {
        TestWorkstation ws;
        openShop(ws);
        // With the Daily Sale lock on, the toolbar action asks through the feature check window
        // before the statements window opens.
        SettingsStore(ws.db()).write(SettingsRow::DailySaleLock, 1);
        const auto main = openShopScreen(ws);
        QString checkTitle;
        // The timer is started before the action, so it can act on the modal check window once
        // that shows: it keeps the title and types "1" with Return into the password box.
        QTimer::singleShot(100, [&checkTitle] {
            auto* check = qobject_cast<FeatureCheckWindow*>(QApplication::activeModalWidget());
            if (!check)
                return;
            checkTitle = check->findChild<QLabel*>("featureTitle")->text();
            auto* password = check->findChild<QLineEdit*>("passwordBox");
            QTest::keyClicks(password, "1");
            QTest::keyClick(password, Qt::Key_Return);
        });
        main->toolAction("D. Sale")->trigger();
        QTRY_VERIFY(main->findChild<StatementsWindow*>());
        QCOMPARE(checkTitle, QString("Daily Sale"));
    }

    void theDailyReportsSaleTabOpensIt() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        // Opening the daily report alone does not open the statements window. Only its sale tab,
        // reached with Alt+D, does that and brings it to the front.
        main->commandAction("Daily Sale &Report")->trigger();
        auto* daily = main->findChild<DailyReportWindow*>();
        QVERIFY(daily);
        QVERIFY(!main->findChild<StatementsWindow*>());
        QTest::keyClick(daily->tabs(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(daily->tabs()->currentIndex(), int(DailyReportWindow::SaleTab));
        auto* window = main->findChild<StatementsWindow*>();
        QVERIFY(window);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
    }

    void theInvoiceSheetsReportsOpensIt() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        // openReadySheet gives an invoice sheet in the main window; its "Repor&ts" button opens
        // the statements window.
        auto* sheet = openReadySheet(*main);
        QVERIFY(sheet);
        QPushButton* reports = button(sheet, "Repor&ts");
        QVERIFY(reports);
        reports->click();
        auto* window = main->findChild<StatementsWindow*>();
        QVERIFY(window);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
        // Asked again, the one window comes to the front.
        main->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
        reports->click();
        // A second click finds the one open window and brings it forward instead of opening
        // another.
        QCOMPARE(main->findChildren<StatementsWindow*>().size(), 1);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
    }
};

// QTEST_MAIN builds a full widget application, which these window tests need.
QTEST_MAIN(StatementsWindowTest)
#include "tst_statementswindow.moc"
