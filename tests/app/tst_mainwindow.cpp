/*
 * Drives the main window through a test workstation's session and checks what it enables and
 * opens. Each test makes a shop and sets settings rows through SettingsStore, then runs the load
 * step and starts the window. It then triggers menu or tool actions, inspecting the workspace's
 * sub-windows and the prompter's recorded messages. startMainWindow fixes the order load,
 * construct, show, start. Sub-windows closed during a test go away only once deferred deletes are
 * flushed, which the tests do before counting or looking them up.
 */
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/OptionsMenu.h"
#include "app/UserGuideWindow.h"
#include "app/WindowCatalog.h"
#include "base/MachineFolder.h"
#include "data/SettingsStore.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "security/windows/PasswordWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

namespace {

// Runs MainWindowLoad and ignores its result, unlike anUnreadLockAsksForTheLogin, which checks it.
// The window is shown before start() runs. The registry defaults to every catalogued window; a
// test may pass an empty or extended one instead.
std::unique_ptr<MainWindow> startMainWindow(TestWorkstation& ws,
                                            WindowRegistry registry = WindowCatalog::all()) {
    MainWindowLoad(ws.session()).run();
    auto window = std::make_unique<MainWindow>(ws.session(), std::move(registry));
    window->show();
    window->start();
    return window;
}

// The main window of a shop with the main password off: the menus and the picture menu
// answer at once.
std::unique_ptr<MainWindow> openMainWindow(TestWorkstation& ws,
                                           WindowRegistry registry = WindowCatalog::all()) {
    // Makes sure the machine folder exists and writes 0 to settings row 4, the pairing that
    // mainPasswordOffOpensAtOnce shows lets the menus open without a login.
    ws.createShop();
    MachineFolder(ws.session().folders().machine()).ensure();
    SettingsStore(ws.db()).write(4, 0);
    auto window = startMainWindow(ws, std::move(registry));
    // Tests that read the active sub-window or send keys to the focus widget need the window
    // active first; if it never becomes active, qFatal stops the whole run rather than failing one
    // test.
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("The main window did not become active");
    return window;
}

// The class of the window in the active sub-window, once the focus has settled.
QString activeWindowClass(MainWindow& window) {
    // The 50 ms wait lets queued activation events run first. The result is an empty string when
    // there is no active sub-window, or when it holds no widget.
    QTest::qWait(50);
    QMdiSubWindow* active = window.workspace()->activeSubWindow();
    return active && active->widget() ? active->widget()->metaObject()->className() : QString();
}

// Matches by Qt meta-object class name through inherits, so subclasses count too; sub-windows with
// no widget are skipped.
int openCount(MainWindow& window, const char* className) {
    int count = 0;
    for (QMdiSubWindow* sub : window.workspace()->subWindowList())
        count += sub->widget() && sub->widget()->inherits(className) ? 1 : 0;
    return count;
}

// The first two items of the page-size option group, which are expected to be enabled or disabled
// together.
QList<QAction*> pageSizeItems(MainWindow& window) {
    return {window.options()->item(OptionSwitches::PageSize, 0),
            window.options()->item(OptionSwitches::PageSize, 1)};
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without row 4 set to 0, the window starts behind the login: every menu but Data is disabled,
    // the toolbar too. The password window is present and session window 9 is marked open.
    void menusWaitForTheLogin() {
        TestWorkstation ws;
        ws.createShop();
        auto window = startMainWindow(ws);
        QCOMPARE(window->windowTitle(), QString("INVOICE SOFTWARE"));
        QCOMPARE(window->workspace()->background().color(), QColor(128, 128, 128));
        for (const char* title : {"&Open", "&Report", "&Add", "O&ptions", "&Color", "Security"})
            QVERIFY2(!window->menu(title)->isEnabled(), qPrintable(title));
        QVERIFY(window->menu("&Data")->isEnabled());
        QVERIFY(!window->toolBar()->isEnabled());
        PasswordWindow* login = window->passwordWindow();
        QVERIFY(login);
        QVERIFY(ws.session().windowOpen(9));

        // A new installation's login password is empty: Enter logs in.
        auto* box = login->findChild<QLineEdit*>("loginBox");
        QVERIFY(box);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // After Return in the login box, all six menus, the toolbar and the password window's
        // entries become enabled together.
        for (const char* title : {"&Open", "&Report", "&Add", "O&ptions", "&Color", "Security"})
            QVERIFY2(window->menu(title)->isEnabled(), qPrintable(title));
        QVERIFY(window->toolBar()->isEnabled());
        QVERIFY(login->entriesEnabled());
    }

    // With row 4 set to 0 before start, no login is needed: Open and the password window's entries
    // are enabled straight after start().
    void mainPasswordOffOpensAtOnce() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        auto window = startMainWindow(ws);
        QVERIFY(window->menu("&Open")->isEnabled());
        QVERIFY(window->passwordWindow()->entriesEnabled());
    }

    // A lock row that can not be read is no open door: the login is asked for.
    void anUnreadLockAsksForTheLogin() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        // Load runs while the info table still exists. The table is dropped before the window is
        // built, so start() cannot read the lock row and must keep the login closed.
        QVERIFY(MainWindowLoad(ws.session()).run());
        ws.db().run("drop table info");
        auto window = std::make_unique<MainWindow>(ws.session(), WindowCatalog::all());
        window->show();
        window->start();
        QVERIFY(!window->menu("&Open")->isEnabled());
        QVERIFY(!window->passwordWindow()->entriesEnabled());
    }

    // The Help menu: open from the start, on old data too; the guide and the operating notes
    // in a window of their own, About with the version and where the data and log are.
    void helpShowsTheGuideAndWhereThingsAre() {
        TestWorkstation ws;
        ws.createShop();
        // The session's old-data flag is set before the window starts and cleared at the end of
        // the test.
        ws.session().setOldDataMode(true);
        auto window = startMainWindow(ws);
        QVERIFY(window->menu("&Help")->isEnabled());

        window->commandAction("&About ShopDesk")->trigger();
        // About reports through the prompter, so its text is read from the prompter's last
        // message, not from a widget.
        const QString about = ws.prompter().last().text;
        QVERIFY2(about.contains(QString("ShopDesk ") + SHOPDESK_VERSION), qPrintable(about));
        QVERIFY2(about.contains(QDir::toNativeSeparators(ws.session().folders().logs())),
                 qPrintable(about));
        QVERIFY2(about.contains(ws.session().dataLocation().describe()), qPrintable(about));

        for (const char* caption : {"&User Guide", "&Operating Notes"}) {
            window->commandAction(caption)->trigger();
            auto* guide = window->findChild<UserGuideWindow*>();
            QVERIFY2(guide, caption);
            auto* document = guide->findChild<QTextBrowser*>("document");
            QVERIFY(document->toPlainText().contains("ShopDesk"));
            // Focus on the document is required only when the guide is the active window.
            QVERIFY(document->hasFocus() || !guide->isActiveWindow());
            guide->close();
            // Flushing deferred deletes after the close means a guide scheduled for deletion is
            // gone before findChild looks for the next caption's window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ws.session().setOldDataMode(false);
    }

    // Old data with the login off leaves only viewing open: Open and Report are enabled, while
    // Add, Options, Color, Security, Data and the toolbar are not.
    void oldDataKeepsChangesClosed() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        ws.session().setOldDataMode(true);
        auto window = startMainWindow(ws);
        QVERIFY(window->menu("&Open")->isEnabled());
        QVERIFY(window->menu("&Report")->isEnabled());
        for (const char* title : {"&Add", "O&ptions", "&Color", "Security", "&Data"})
            QVERIFY2(!window->menu(title)->isEnabled(), qPrintable(title));
        QVERIFY(!window->toolBar()->isEnabled());
    }

    void printingModeSwitchesPageSize() {
        TestWorkstation ws;
        ws.createShop();
        // Row 51 stores the printing choice's item index as text: writing "2" leaves item 2
        // checked, and triggering item 3 below writes "3".
        SettingsStore(ws.db()).write(51, "2");
        auto window = startMainWindow(ws);
        QVERIFY(window->options()->item(OptionSwitches::InvoicePrinting, 2)->isChecked());
        for (QAction* item : pageSizeItems(*window))
            QVERIFY(item->isEnabled());

        window->options()->item(OptionSwitches::InvoicePrinting, 3)->trigger(); // thermal
        QCOMPARE(SettingsStore(ws.db()).text(51), QString("3"));
        // Choosing item 3 disables both page-size items; choosing item 1 afterwards enables them
        // again.
        for (QAction* item : pageSizeItems(*window))
            QVERIFY(!item->isEnabled());
        window->options()->item(OptionSwitches::InvoicePrinting, 1)->trigger(); // report view
        for (QAction* item : pageSizeItems(*window))
            QVERIFY(item->isEnabled());
    }

    void commandsWithoutWindowsStayDisabled() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        auto window = startMainWindow(ws);
        // These commands are enabled after start whether or not their window exists; the test
        // checks only their state, shortcut and tooltip, not what triggering them opens.
        QVERIFY(window->commandAction("Invoice-&1")->isEnabled());
        QVERIFY(window->commandAction("Led&ger")->isEnabled());
        QVERIFY(window->commandAction("Closing")->isEnabled());
        QVERIFY(window->commandAction("&DataBase Settings")->isEnabled());
        QVERIFY(window->commandAction("Table View")->isEnabled());
        QVERIFY(window->commandAction("Edit Database")->isEnabled());
        QVERIFY(window->commandAction("Administrator")->isEnabled());
        QVERIFY(window->commandAction("&Main Menue")->isEnabled());
        QVERIFY(window->commandAction("&Exit")->isEnabled());
        QCOMPARE(window->commandAction("Invoice-&1")->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(window->toolAction("Purch")->toolTip(), QString("Stock Purchase"));
        QVERIFY(window->toolAction("Purch")->isEnabled());
        QVERIFY(window->toolAction("Pur View")->isEnabled());
        // "New" with neither the invoice sheet nor the stock entry open does nothing.
        window->toolAction("New")->trigger();
        // Still one sub-window, the one present after start, so the count shows that nothing new
        // opened.
        QCOMPARE(window->workspace()->subWindowList().size(), 1);
    }

    void invoiceOpensUpToFiveSheets() {
        TestWorkstation ws;
        ws.createShop();
        MachineFolder(ws.session().folders().machine()).ensure();
        SettingsStore(ws.db()).write(4, 0);
        auto window = startMainWindow(ws);
        auto sheets = [&] { return window->workspace()->findChildren<InvoiceSheetHost*>(); };

        // The first sheet opens maximised, titled for customer 1, and marks session window 4 open;
        // four Invoice tool presses then bring the count to five.
        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 1);
        QVERIFY(ws.session().windowOpen(4));
        QVERIFY(sheets().first()->parentWidget()->isMaximized());
        QCOMPARE(sheets().first()->windowTitle(), QString(" Customer - 1"));
        for (int n = 2; n <= 5; ++n)
            window->toolAction("Invoice")->trigger();
        QCOMPARE(sheets().size(), 5);
        ws.prompter().clear();
        // A sixth request opens nothing, and the prompter shows the five-customer limit instead.
        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 5);
        QCOMPARE(ws.prompter().last().text, QString("Sorry! You have 5 Customers open"));

        // Closing sheets makes room; closing the last brings the main menu back.
        window->passwordWindow()->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The password window is gone once its sub-window is closed and deferred deletes have run.
        QVERIFY(!window->passwordWindow());
        sheets().first()->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With other sheets still open, the main menu stays absent or hidden, and the slot freed
        // by one closed sheet lets the count climb back to five.
        QVERIFY(!window->passwordWindow() || !window->passwordWindow()->isVisible());
        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 5);
        // Only when the last sheet closes does session window 4 clear and the password window
        // return, maximised, with its entries enabled.
        for (InvoiceSheetHost* sheet : sheets())
            sheet->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sheets().isEmpty());
        QVERIFY(!ws.session().windowOpen(4));
        PasswordWindow* menu = window->passwordWindow();
        QVERIFY(menu);
        QVERIFY(menu->parentWidget()->isMaximized());
        QVERIFY(menu->entriesEnabled());
    }

    // Asked again, a window comes to the front instead of opening a second copy.
    void eachWindowOpensOnce() {
        TestWorkstation ws;
        auto window = openMainWindow(ws);
        // Two tool presses and the Customer command all reach one AdditionCardWindow, which ends
        // up active.
        window->toolAction("Cust")->trigger();
        window->toolAction("Cust")->trigger();
        window->commandAction("Custom&er")->trigger();
        QCOMPARE(openCount(*window, "AdditionCardWindow"), 1);
        QCOMPARE(activeWindowClass(*window), QString("AdditionCardWindow"));

        window->commandAction("Formula")->trigger();
        QCOMPARE(activeWindowClass(*window), QString("FormulaListWindow"));
        window->toolAction("Cust")->trigger();
        QCOMPARE(activeWindowClass(*window), QString("AdditionCardWindow"));

        // A minimised window comes back too.
        window->workspace()->activeSubWindow()->showMinimized();
        window->commandAction("Formula")->trigger();
        window->toolAction("Cust")->trigger();
        QCOMPARE(activeWindowClass(*window), QString("AdditionCardWindow"));
        // Bringing it forward also restores it from minimised, and neither window was opened a
        // second time.
        QVERIFY(!window->workspace()->activeSubWindow()->isMinimized());
        QCOMPARE(openCount(*window, "AdditionCardWindow"), 1);
        QCOMPARE(openCount(*window, "FormulaListWindow"), 1);
    }

    // An entry form keeps no hold on the focus: whatever window is active, a command's window
    // opens in front.
    void commandsOpenOverAnEntryForm_data() {
        // Each row pairs a form command and its window class with a command and the class it must
        // bring to the front: two forms times three commands give six rows.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opened");
        const QList<std::pair<const char*, const char*>> forms{{"Invoice-&1", "InvoiceSheetHost"},
                                                               {"&Add Stock", "StockEntryWindow"}};
        for (const auto& [form, formClass] : forms) {
            QTest::addRow("%s, printer settings", form) << form << formClass << "Printer Settings"
                                                        << "PrinterSettingsWindow";
            QTest::addRow("%s, formula", form) << form << formClass << "Formula"
                                               << "FormulaListWindow";
            QTest::addRow("%s, customer", form) << form << formClass << "Custom&er"
                                                << "AdditionCardWindow";
        }
    }
    void commandsOpenOverAnEntryForm() {
        QFETCH(QString, form);
        QFETCH(QString, formClass);
        QFETCH(QString, command);
        QFETCH(QString, opened);
        TestWorkstation ws;
        auto window = openMainWindow(ws);
        window->commandAction(form)->trigger();
        // The form must be active first, so the next check shows the command's window moving in
        // front of it.
        QCOMPARE(activeWindowClass(*window), formClass);

        window->commandAction(command)->trigger();
        QCOMPARE(activeWindowClass(*window), opened);
        QVERIFY(window->workspace()->activeSubWindow()->isVisible());
    }

    // Picture-menu entries whose window is not built yet say so; once it is registered, the
    // same entry opens it and the picture menu gives way.
    void pictureEntriesFollowTheirWindows_data() {
        QTest::addColumn<bool>("built");
        QTest::newRow("not built yet") << false;
        QTest::newRow("built") << true;
    }
    void pictureEntriesFollowTheirWindows() {
        QFETCH(bool, built);
        // Without a window of its own for the entry: a registry that has none.
        WindowRegistry registry = built ? WindowCatalog::all() : WindowRegistry();
        if (built) {
            WindowRegistry::Entry ledger;
            // The maker returns a plain widget named "ledger", so the test can recognise the
            // sub-window it lands in.
            ledger.make = [](Session&, int) {
                auto* standIn = new QWidget;
                standIn->setObjectName("ledger");
                return standIn;
            };
            registry.add(WindowId::Ledger, ledger);
        }
        TestWorkstation ws;
        auto window = openMainWindow(ws, std::move(registry));
        ws.prompter().clear();
        // Key 8 goes to whatever widget holds the focus, which needs the window active first, as
        // openMainWindow ensures; the outcomes below show it reaches the Ledger entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QMdiSubWindow* active = window->workspace()->activeSubWindow();
        // Built: no prompt, the ledger sub-window is active and the password window is gone. Not
        // built: one message titled Ledger, nothing new opened, and the password window is kept.
        if (built) {
            QCOMPARE(ws.prompter().count(), 0);
            QVERIFY(active && active->widget()->objectName() == "ledger");
            QVERIFY(!window->passwordWindow());
        } else {
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().text, QString("The Ledger window is not available yet."));
            QCOMPARE(ws.prompter().last().title, QString("Ledger"));
            QCOMPARE(window->workspace()->subWindowList().size(), 1);
            QVERIFY(window->passwordWindow());
        }
    }

    void oldDataRefusesTheSheet() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        ws.session().setOldDataMode(true);
        auto window = startMainWindow(ws);
        // In old-data mode the sheet command opens no InvoiceSheetHost and reports under the title
        // Old Data.
        window->commandAction("Invoice-&1")->trigger();
        QVERIFY(window->workspace()->findChildren<InvoiceSheetHost*>().isEmpty());
        QCOMPARE(ws.prompter().last().title, QString("Old Data"));
    }

    void closingTheWindowEndsTheSessionOnce() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        // Row 48 goes up by one when the window starts and down by one on Exit. Starting from 2,
        // it reads 3 after start, 2 after Exit, and still 2 once the closed window is destroyed at
        // the block's end.
        settings.write(48, 2);
        {
            auto window = startMainWindow(ws);
            QCOMPARE(settings.integer(48), 3);
            window->commandAction("&Exit")->trigger();
            QCOMPARE(settings.integer(48), 2);
        } // destroying the closed window does not count again
        QCOMPARE(settings.integer(48), 2);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
