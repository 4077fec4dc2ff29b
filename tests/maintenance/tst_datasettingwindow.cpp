// The data setting window inside the main window, as the shop keeper opens it from "&Data".
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "base/PasswordHash.h"
#include "data/Database.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "maintenance/windows/DataSettingWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace {

// Returns whichever widget holds keyboard focus in the whole application, so key presses reach
// what the window itself focused rather than a widget the test picked.
QWidget* focused() {
    return QApplication::focusWidget();
}

// Opens the window the way the shop keeper does, by triggering the main window's menu action. It
// returns null if the action is missing or disabled, so the caller's QVERIFY fails instead of
// dereferencing. It finds the window among main's children, so it assumes only one is open.
DataSettingWindow* openSetting(MainWindow& main) {
    QAction* item = main.commandAction("&DataBase Settings");
    if (!item || !item->isEnabled())
        return nullptr;
    item->trigger();
    return main.findChild<DataSettingWindow*>();
}

} // namespace

class DataSettingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, so each TestWorkstation's folders stay
    // away from the user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensLockedFromTheDataMenu() {
        TestWorkstation ws;
        ws.createShop();
        auto main = openShopScreen(ws);
        DataSettingWindow* window = openSetting(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Data Setting"));
        // The frame holding the window must fit a 1366 by 768 screen.
        QVERIFY(window->parentWidget()->width() <= 1366);
        QVERIFY(window->parentWidget()->height() <= 768);
        QVERIFY(!window->tablesFrame()->isEnabled());
        QVERIFY(!window->valuesFrame()->isEnabled());
        QVERIFY(!window->makeChangesButton()->isEnabled());
        QVERIFY(window->closeButton()->isEnabled());
        // The five kept tables start checked. The three clearing options start unchecked, so each
        // destructive change has to be chosen.
        for (const char* kept : {"Stock", "Company", "Customers", "Party", "Salesman"})
            QVERIFY2(window->box(kept) && window->box(kept)->isChecked(), kept);
        for (const char* cleared :
             {"Delete the Customers balance", "Delete the party payments balance",
              "Make the stock quantity zero"})
            QVERIFY2(window->box(cleared) && !window->box(cleared)->isChecked(), cleared);
        // The statement box opens with this template text, spacing included, rather than empty.
        QCOMPARE(window->statementBox()->text(),
                 QString("update    Table  set  field=value where field>= value"));
        // The password box has the focus, its initial text all selected, masked.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(window->passwordBox()));
        QCOMPARE(window->passwordBox()->text(), QString("Text1"));
        // QTRY retries while events run, because the selection can be applied after the window
        // shows.
        QTRY_COMPARE(window->passwordBox()->selectedText(), QString("Text1"));
        QCOMPARE(window->passwordBox()->echoMode(), QLineEdit::Password);
        // No prompt yet, so each count below belongs to exactly one key press.
        QCOMPARE(ws.prompter().count(), 0);

        // A wrong entry says so and keeps the changes locked; the right one opens them.
        QTest::keyClick(focused(), Qt::Key_Return);
        // Return with the initial "Text1" still in the box is a wrong entry and raises one prompt.
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Passwrod"));
        QVERIFY(!window->tablesFrame()->isEnabled());
        // In this workstation, clearing the box and pressing Return unlocks both frames and "Make
        // Changes".
        window->passwordBox()->clear();
        QTest::keyClick(window->passwordBox(), Qt::Key_Return);
        QVERIFY(window->tablesFrame()->isEnabled());
        QVERIFY(window->valuesFrame()->isEnabled());
        QVERIFY(window->makeChangesButton()->isEnabled());
        // The count stays at 1 because an accepted entry shows no message.
        QCOMPARE(ws.prompter().count(), 1);

        // Enter in the statement box readies "Execute SQL" and moves to it.
        QVERIFY(!window->executeButton()->isEnabled());
        // The statement box gets focus first, so the later move of focus to the execute button can
        // be seen.
        window->statementBox()->setFocus();
        QTest::keyClick(window->statementBox(), Qt::Key_Return);
        QVERIFY(window->executeButton()->isEnabled());
        QTRY_COMPARE(focused(), static_cast<QWidget*>(window->executeButton()));

        QTest::mouseClick(window->closeButton(), Qt::LeftButton);
        // The window can vanish only after queued events run, so the check is retried.
        QTRY_VERIFY(!main->findChild<DataSettingWindow*>());
    }

    // "Execute SQL" runs the typed statement after the administrator password, in the
    // window's words.
    void executesTheTypedStatement() {
        TestWorkstation ws;
        ws.createShop();
        auto main = openShopScreen(ws);
        // Stores a hash of "Boss9" as the administrator password, so the prompter input queued
        // below is accepted. It uses the session's own hash cost.
        ws.session().kept().adminPassword =
            PasswordHash::make("Boss9", ws.session().passwordHashCost());
        DataSettingWindow* window = openSetting(*main);
        QVERIFY(window);
        window->passwordBox()->clear();
        QTest::keyClick(window->passwordBox(), Qt::Key_Return);
        window->statementBox()->setText("update info set valu='X' where nbr=15");
        QTest::keyClick(window->statementBox(), Qt::Key_Return);
        // This answers the administrator password prompt. Return goes to the execute button, which
        // the previous key press focused.
        ws.prompter().queueInput(QString("Boss9"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(ws.prompter().last().text.startsWith("Tast Completed"));
        QCOMPARE(ws.db().value("select valu from info where nbr=15").toString(), QString("X"));

        // A statement on a table the shop lacks must end in a critical "Error Occured" prompt.
        window->statementBox()->setText("update nowhere set a=1");
        ws.prompter().queueInput(QString("Boss9"));
        QTest::mouseClick(window->executeButton(), Qt::LeftButton);
        QCOMPARE(ws.prompter().last().title, QString("Error Occured"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
    }

    // "Make Changes" from the window; an open invoice sheet then shows the day's profit as
    // 0.00 and its invoice number as 1.
    void makeChangesShowsTheSheetAfresh() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // Seven invoice headings mean the sheet opened below shows invoice number 8.
        for (int invno = 1; invno <= 7; ++invno)
            db.run("insert into invpar (invno, dat, Accno) values (?, '2024-05-09', 1)", {invno});
        auto main = openShopScreen(ws);
        ws.session().kept().adminPassword =
            PasswordHash::make("Boss9", ws.session().passwordHashCost());
        // The invoice sheet is opened before the setting window, so the test can check that "Make
        // Changes" refreshes a sheet that is already open.
        main->commandAction("Invoice-&1")->trigger();
        auto* sheet = main->findChild<InvoiceSheetHost*>();
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->sheet().invoiceNumberText(), QString("Invoice No :8"));
        // The day's sales so far, as a save leaves them on the sheet.
        sheet->sheet().setDayProfit(125.5);
        QCOMPARE(sheet->sheet().dayProfitText(), QString("125.50"));

        DataSettingWindow* window = openSetting(*main);
        QVERIFY(window);
        window->passwordBox()->clear();
        QTest::keyClick(window->passwordBox(), Qt::Key_Return);
        window->box("Make the stock quantity zero")->setChecked(true);
        QVERIFY(window->choices().zeroStock);
        // Clearing the prompter makes last() refer only to what "Make Changes" says.
        ws.prompter().clear();
        ws.prompter().queueInput(QString("Boss9"));
        QTest::mouseClick(window->makeChangesButton(), Qt::LeftButton);
        QCOMPARE(ws.prompter().last().text, QString("Task completed successfully"));
        // No override cursor is left behind once the task ends.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // invpar ends empty, so the sheet's next invoice number starts again at 1.
        QCOMPARE(db.value("select count(*) from invpar").toInt(), 0);
        QCOMPARE(sheet->sheet().dayProfitText(), QString("0.00"));
        QCOMPARE(sheet->sheet().invoiceNumberText(), QString("Invoice No :1"));
        // Checks that a visible label shows the number, not just the sheet's accessor.
        bool shown = false;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            shown = shown || label->text() == "Invoice No :1";
        QVERIFY(shown);
        // The button stays enabled, so the changes can be made again.
        QVERIFY(window->makeChangesButton()->isEnabled());
    }

    void registered() {
        const WindowRegistry registry = WindowCatalog::all();
        // The catalog must list the data setting window under its id.
        QVERIFY(registry.find(WindowId::DataSetting));
    }
};

QTEST_MAIN(DataSettingWindowTest)
#include "tst_datasettingwindow.moc"
