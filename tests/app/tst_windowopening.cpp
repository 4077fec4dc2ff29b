/*
 * Checks how WindowOpening turns a menu command into requests to the main window, using a
 * RecordingHost that writes each request down as text so a test can compare the whole sequence, in
 * order, with an expected list. Settings rows written before an opening act as locks: a locked
 * command asks for a feature check and sets the session's check-pending flag instead of opening.
 * In old-data mode, windows that write are refused with a warning while views still open.
 * openChecked is the step after a check passes, mapping its code to a window or action. Each test
 * builds its own workstation and shop.
 */
#include "TestWorkstation.h"

#include "app/MenuTree.h"
#include "app/WindowHost.h"
#include "app/WindowOpening.h"
#include "data/SettingsStore.h"

#include <QTest>

namespace {

// Stands in for the main window and records what opening asked of it.
class RecordingHost final : public WindowHost {
public:
    // Only these windows report as openable through canOpen; Ledger is left out so a test can show
    // a command whose window is missing, then add it.
    QSet<WindowId> built{
        WindowId::StockEntry,       WindowId::AdditionCard, WindowId::DailyReport,
        WindowId::CashTransactions, WindowId::InvoiceSheet, WindowId::StockChange,
        WindowId::StockCard,        WindowId::InvoiceView,  WindowId::DailySaleSummary};
    // Every host call appends one line here, so an unexpected or repeated call, such as a second
    // "close lockable", makes the list comparison fail.
    QStringList calls;

    bool canOpen(WindowId window) const override { return built.contains(window); }
    void openWindow(WindowId window, int tab) override {
        // Must stay in the same format as opened() below, because expected rows are built with
        // that helper and compared as plain strings.
        calls << QString("open %1 tab %2").arg(int(window)).arg(tab);
    }
    void closeLockableWindows() override { calls << "close lockable"; }
    void closeActiveWindow() override { calls << "close active"; }
    void showFeatureCheck(const QString& code, const QString& title) override {
        calls << "check " + code + " / " + title;
    }
    void showProfit() override { calls << "show profit"; }
    void dataSwitched() override { calls << "data switched"; }
};

// Tab defaults to 0, matching what the routed commands in these rows pass.
QString opened(WindowId window, int tab = 0) {
    return QString("open %1 tab %2").arg(int(window)).arg(tab);
}

} // namespace

class WindowOpeningTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routing_data() {
        QTest::addColumn<QString>("caption");
        // The row number goes straight to SettingsStore::write, so 64 locks Add Stock while 65 is
        // a different row that leaves it unlocked.
        QTest::addColumn<int>("lockRow"); // set to "1" first; 0 for none
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("checkPending");

        using W = WindowId;
        QTest::newRow("unlocked stock entry opens")
            << "&Add Stock" << 0 << QStringList{"close lockable", opened(W::StockEntry)} << false;
        QTest::newRow("locked stock entry asks first")
            << "&Add Stock" << 64 << QStringList{"check Stock / Add Stock"} << true;
        QTest::newRow("another lock does not matter")
            << "&Add Stock" << 65 << QStringList{"close lockable", opened(W::StockEntry)} << false;
        QTest::newRow("short daily sale always asks")
            << "Daily Sale Report (Short)" << 0 << QStringList{"check DSale / Daily Sale"} << true;
        QTest::newRow("cash transactions always ask")
            << "Cash Transactions" << 0 << QStringList{"check CashTran / Cash Transaction"} << true;
        // The closing is recorded before the check is asked, so the order in the list proves the
        // lockable windows close first.
        QTest::newRow("customer closes before the lock test")
            << "Custom&er" << 73 << QStringList{"close lockable", "check ADD / Addition Section"}
            << true;
        // Two "close lockable" entries are expected: one before the lock test and one again just
        // before the window opens.
        QTest::newRow("stock view closes before and after the test")
            << "Add &Stock View" << 0
            << QStringList{"close lockable", "close lockable", opened(W::StockCard)} << false;
        QTest::newRow("company item never closes")
            << "Company" << 0 << QStringList{opened(W::AdditionCard)} << false;
        // Ledger is not in the host's built set, so even with its row set nothing is asked of the
        // host.
        QTest::newRow("a window not built yet opens nothing")
            << "Led&ger" << 71 << QStringList{} << false;
    }

    void routing() {
        QFETCH(QString, caption);
        QFETCH(int, lockRow);
        QFETCH(QStringList, calls);
        QFETCH(bool, checkPending);

        TestWorkstation ws;
        ws.createShop();
        if (lockRow)
            SettingsStore(ws.db()).write(lockRow, 1);
        RecordingHost host;
        WindowOpening opening(ws.session(), host);
        const MenuCommand* command = MenuTree::find(caption);
        QVERIFY(command);
        // One idle tick first; an opening that reaches the host brings the count back to 0, while
        // one that asks nothing leaves it at 1, as checked at the end.
        ws.session().tickIdle();
        opening.open(*command);
        QCOMPARE(host.calls, calls);
        // Only the rows that end in a feature check leave this flag set.
        QCOMPARE(ws.session().windowOpen(WindowOpening::CheckPendingFlag), checkPending);
        QCOMPARE(ws.session().idleCount(), calls.isEmpty() ? 1 : 0);
    }

    // Only the picture menu reaches a command without its window (the menus disable it): it
    // says so, before any lock or closing.
    void missingWindowSaysSo() {
        TestWorkstation ws;
        ws.createShop();
        // Row 72 is set, yet Bank Statement produces only the information prompt and no check,
        // showing the missing window is reported before any lock is read.
        SettingsStore(ws.db()).write(72, 1);
        RecordingHost host;
        WindowOpening(ws.session(), host).open(*MenuTree::find("Bank Statement"));
        // Adding Ledger after the first opening shows the same host then opens it normally, with
        // no closing recorded for either opening.
        host.built << WindowId::Ledger;
        WindowOpening(ws.session(), host).open(*MenuTree::find("Led&ger"));
        QCOMPARE(host.calls, QStringList{opened(WindowId::Ledger)});
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text,
                 QString("The Bank Statement window is not available yet."));
        QCOMPARE(ws.prompter().last().title, QString("Bank Statement"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Information);
        QVERIFY(!ws.session().windowOpen(WindowOpening::CheckPendingFlag));
    }

    void oldDataRefusals_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Compared character for character with the prompt, so the expected text must match the
        // program's wording exactly.
        const QString line = "You are working in an old Data. You can not make chandges to it";
        QTest::newRow("invoice") << "Invoice-&1"
                                 << "Use Invoice View to see old Invoices\n" + line;
        QTest::newRow("stock entry") << "&Add Stock"
                                     << "Use Add Stock View to see old Stock Added\n" + line;
        QTest::newRow("customer") << "Custom&er"
                                  << "Use Customer Report to view customers\n" + line;
        QTest::newRow("party") << "&Party"
                               << "Use Reports to View old Inforrmation\n" + line;
        QTest::newRow("change stock alone") << "Cha&nge Stock" << line;
        // Windows whose every command writes: refused with the reason alone.
        QTest::newRow("administrator") << "Administrator" << line;
        QTest::newRow("list making") << "&List Making" << line;
        QTest::newRow("company information") << "&Company Information" << line;
    }

    void oldDataRefusals() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        TestWorkstation ws;
        ws.createShop();
        ws.session().setOldDataMode(true);
        RecordingHost host;
        WindowOpening(ws.session(), host).open(*MenuTree::find(caption));
        // A refused command reaches the host with nothing, not even a closing of lockable windows.
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, QString("Old Data"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Warning);
    }

    void oldDataStillOpensViews() {
        TestWorkstation ws;
        ws.createShop();
        ws.session().setOldDataMode(true);
        RecordingHost host;
        // Invoice View only reads, so old-data mode does not stop it and it opens as in normal
        // use.
        WindowOpening(ws.session(), host).open(*MenuTree::find("Invoice &View"));
        QCOMPARE(host.calls, (QStringList{"close lockable", opened(WindowId::InvoiceView)}));
    }

    void passedChecksOpenTheirWindow_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("stock in any case") << "Stock" << QStringList{opened(WindowId::StockEntry)};
        QTest::newRow("daily report closes the active window first")
            << "dlrep" << QStringList{"close active", opened(WindowId::DailyReport)};
        QTest::newRow("short daily sale")
            << "DSale" << QStringList{opened(WindowId::DailySaleSummary)};
        QTest::newRow("profit") << "PROFIT1" << QStringList{"show profit"};
        // A code openChecked does not know asks nothing of the host.
        QTest::newRow("unknown code") << "NOPE" << QStringList{};
    }

    void passedChecksOpenTheirWindow() {
        QFETCH(QString, code);
        QFETCH(QStringList, calls);
        TestWorkstation ws;
        ws.createShop();
        RecordingHost host;
        WindowOpening(ws.session(), host).openChecked(code);
        QCOMPARE(host.calls, calls);
    }

    void showProfitCheckWritesTheSwitch() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        // Row 8 is set to 0 first so that the "1" read afterwards can only have been written by
        // openChecked.
        settings.write(8, 0);
        RecordingHost host;
        WindowOpening(ws.session(), host).openChecked("PROFIT2");
        QCOMPARE(settings.text(8), QString("1"));
        QCOMPARE(host.calls, QStringList{"show profit"});
    }
};

QTEST_GUILESS_MAIN(WindowOpeningTest)
#include "tst_windowopening.moc"
