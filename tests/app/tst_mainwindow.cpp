#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/OptionsMenu.h"
#include "app/WindowCatalog.h"
#include "base/MachineFolder.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceSheetHost.h"
#include "security/PasswordWindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>

namespace {

std::unique_ptr<MainWindow> startMainWindow(TestWorkstation& ws) {
    MainWindowLoad(ws.session()).run();
    auto window = std::make_unique<MainWindow>(ws.session(), WindowCatalog::all());
    window->show();
    window->start();
    return window;
}

QList<QAction*> pageSizeItems(MainWindow& window) {
    return {window.options()->item(OptionSwitches::PageSize, 0),
            window.options()->item(OptionSwitches::PageSize, 1)};
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        for (const char* title : {"&Open", "&Report", "&Add", "O&ptions", "&Color", "Security"})
            QVERIFY2(window->menu(title)->isEnabled(), qPrintable(title));
        QVERIFY(window->toolBar()->isEnabled());
        QVERIFY(login->entriesEnabled());
    }

    void mainPasswordOffOpensAtOnce() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        auto window = startMainWindow(ws);
        QVERIFY(window->menu("&Open")->isEnabled());
        QVERIFY(window->passwordWindow()->entriesEnabled());
    }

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
        SettingsStore(ws.db()).write(51, "2");
        auto window = startMainWindow(ws);
        QVERIFY(window->options()->item(OptionSwitches::InvoicePrinting, 2)->isChecked());
        for (QAction* item : pageSizeItems(*window))
            QVERIFY(item->isEnabled());

        window->options()->item(OptionSwitches::InvoicePrinting, 3)->trigger(); // thermal
        QCOMPARE(SettingsStore(ws.db()).text(51), QString("3"));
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
        QVERIFY(window->commandAction("Invoice-&1")->isEnabled());
        QVERIFY(!window->commandAction("Led&ger")->isEnabled());
        QVERIFY(window->commandAction("Administrator")->isEnabled());
        QVERIFY(window->commandAction("&Main Menue")->isEnabled());
        QVERIFY(window->commandAction("&Exit")->isEnabled());
        QCOMPARE(window->commandAction("Invoice-&1")->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(window->toolAction("Purch")->toolTip(), QString("Stock Purchase"));
        QVERIFY(window->toolAction("Purch")->isEnabled());
        QVERIFY(!window->toolAction("Pur View")->isEnabled());
        // "New" with neither the invoice sheet nor the stock entry open does nothing.
        window->toolAction("New")->trigger();
        QCOMPARE(window->workspace()->subWindowList().size(), 1);
    }

    void invoiceOpensUpToFiveSheets() {
        TestWorkstation ws;
        ws.createShop();
        MachineFolder(ws.session().folders().machine()).ensure();
        SettingsStore(ws.db()).write(4, 0);
        auto window = startMainWindow(ws);
        auto sheets = [&] { return window->workspace()->findChildren<InvoiceSheetHost*>(); };

        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 1);
        QVERIFY(ws.session().windowOpen(4));
        QVERIFY(sheets().first()->parentWidget()->isMaximized());
        QCOMPARE(sheets().first()->windowTitle(), QString(" Customer - 1"));
        for (int n = 2; n <= 5; ++n)
            window->toolAction("Invoice")->trigger();
        QCOMPARE(sheets().size(), 5);
        ws.prompter().clear();
        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 5);
        QCOMPARE(ws.prompter().last().text, QString("Sorry! You have 5 Customers open"));

        // Closing sheets makes room; closing the last brings the main menu back.
        window->passwordWindow()->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window->passwordWindow());
        sheets().first()->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window->passwordWindow() || !window->passwordWindow()->isVisible());
        window->commandAction("Invoice-&1")->trigger();
        QCOMPARE(sheets().size(), 5);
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

    void oldDataRefusesTheSheet() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(4, 0);
        ws.session().setOldDataMode(true);
        auto window = startMainWindow(ws);
        window->commandAction("Invoice-&1")->trigger();
        QVERIFY(window->workspace()->findChildren<InvoiceSheetHost*>().isEmpty());
        QCOMPARE(ws.prompter().last().title, QString("Old Data"));
    }

    void closingTheWindowEndsTheSessionOnce() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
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
