// The "Data base Changes" window inside the main window, as the shop keeper opens it from
// "&Data", "Edit Database".
#include "MaintenanceShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "base/OldDataMessage.h"
#include "maintenance/windows/DatabaseChangesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

// Returns null when the "Edit Database" command is missing or disabled, so the caller's QVERIFY
// fails instead of triggering nothing; after the trigger it takes the first DatabaseChangesWindow
// found among the main window's descendants.
DatabaseChangesWindow* openWindow(MainWindow& main) {
    QAction* item = main.commandAction("Edit Database");
    if (!item || !item->isEnabled())
        return nullptr;
    item->trigger();
    return main.findChild<DatabaseChangesWindow*>();
}

} // namespace

// Each slot builds its own TestWorkstation and shop, so no database rows, prompter calls or
// session flags carry from one test to the next.
class DatabaseChangesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode makes QStandardPaths return test locations, so any copies or files the window's
    // commands write stay out of the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensFromTheDataMenu() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Data base Changes"));
        // The session keeps a flag for the open window; closing it with "&Exit" must clear the
        // flag again.
        QVERIFY(ws.session().windowOpen(DatabaseChangesWindow::WindowFlag));
        QTRY_COMPARE(focused(), window->statementBox());
        QCOMPARE(window->statementBox()->text(),
                 QString("update    Table  set  field=value where field>= value"));
        // Every caption readable within the screen.
        QVERIFY(window->parentWidget()->width() <= 1366);
        // A push button narrower than the advance of its own caption would clip the text at this
        // screen width.
        for (QPushButton* each : window->findChildren<QPushButton*>())
            QVERIFY2(each->width() >= each->fontMetrics().horizontalAdvance(each->text()),
                     qPrintable(each->text()));
        for (const char* caption :
             {"Data Update 1", "Data Update 2", "Data Update 3",
              "Click to shift Bonus to Stock quantity", "Initial capital", "ALL CAPITAL",
              "Proper Case", "Test  and Correct the Data", "Arrange Itemcodes",
              "Transfer FoxPro Data", "Remove Duplicates", "Import .dbf files...", "&Exit"})
            QVERIFY2(button(window, caption) && button(window, caption)->isEnabled(), caption);
        // "Execute SQL" starts disabled; Enter in the statement box is what enables it.
        QVERIFY(!button(window, "Execute SQL")->isEnabled());
        // Index 1, "Stock, Supplier, Account", is the layout the transfer in
        // codeCommandsFromTheirButtons picks.
        QCOMPARE(window->dataNameChoice()->count(), 3);
        QCOMPARE(window->dataNameChoice()->itemText(1), QString("Stock, Supplier, Account"));
        QVERIFY(window->findChild<QCheckBox*>("tableStock")->isChecked());
        QVERIFY(!window->findChild<QCheckBox*>("tableCustomer")->isChecked());

        // "&Exit" only schedules the window's deletion.
        button(window, "&Exit")->click();
        // Running the posted DeferredDelete events carries out that deletion now, so the findChild
        // check below sees the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<DatabaseChangesWindow*>());
        QVERIFY(!ws.session().windowOpen(DatabaseChangesWindow::WindowFlag));
    }

    // Enter in the box makes "Execute SQL" ready and moves to it; Up goes back. The typed
    // statement runs after the password.
    void executesTheTypedStatement() {
        TestWorkstation ws;
        openShop(ws);
        insertRow(ws.db(), "Terr", {{"sno", 1}, {"Area", "NORTH"}});
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        QTRY_COMPARE(focused(), window->statementBox());
        // Selecting all first makes the typed statement replace the template text instead of being
        // appended to it.
        window->statementBox()->selectAll();
        QTest::keyClicks(focused(), "update Terr set Area = 'WEST'");
        // Up in the box itself keeps the focus there; Up only moves back once Enter has moved the
        // focus to the button.
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), window->statementBox());
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), window->executeButton());
        QVERIFY(window->executeButton()->isEnabled());
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), window->statementBox());
        // Earlier calls are cleared so last() below can only be this statement's answer.
        ws.prompter().clear();
        // The statement runs only after a password prompt, and the queued input answers it.
        ws.prompter().queueInput(Password);
        window->executeButton()->click();
        // The text is compared exactly as the window shows it, spelling included.
        QCOMPARE(ws.prompter().last().text, QString("Tast Completed\n1 row(s) changed."));
        QCOMPARE(ws.db().value("select Area from Terr").toString(), QString("WEST"));

        // A statement on a table that does not exist ends in the error title rather than a count
        // of changed rows.
        window->statementBox()->setText("update Nowhere set x = 1");
        ws.prompter().queueInput(Password);
        window->executeButton()->click();
        QCOMPARE(ws.prompter().last().title, QString("Error Occured"));
    }

    void commandsChangeTheShop() {
        TestWorkstation ws;
        openShop(ws);
        insertRow(ws.db(), "stock",
                  {{"Itemcode", "1"},
                   {"itemname", "panadol tab"},
                   {"Track", 0},
                   {"bonus", 2},
                   {"Stock", 5}});
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        // The box sets Track of every stock row to 1 and a second click sets it back to 0, with no
        // password asked.
        window->trackAllBox()->click();
        QCOMPARE(ws.db().value("select Track from stock").toInt(), 1);
        window->trackAllBox()->click();
        QCOMPARE(ws.db().value("select Track from stock").toInt(), 0);

        // Proper Case asks for the password and then a Yes/No question, so both answers are queued
        // in that order.
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(window, "Proper Case")->click();
        QCOMPARE(ws.db().value("select itemname from stock").toString(), QString("Panadol Tab"));

        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // Bonus 2 is added to stock 5, giving 7, and the bonus becomes 0.
        button(window, "Click to shift Bonus to Stock quantity")->click();
        QCOMPARE(ws.db().value("select Stock from stock").toInt(), 7);
        QCOMPARE(ws.db().value("select bonus from stock").toInt(), 0);

        ws.prompter().queueInput(Password);
        // Data Update 3 asks only for the password, with no question; once it finishes, the
        // progress bar is hidden or back at 0.
        button(window, "Data Update 3")->click();
        QCOMPARE(ws.prompter().last().text, QString("Completed"));
        QVERIFY(!window->progressBar()->isVisible() || window->progressBar()->value() == 0);
    }

    // The codes' commands from their buttons, with the "Tables" boxes and the "Data Name".
    void codeCommandsFromTheirButtons() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        // Two items share code 1020, so Remove Duplicates has exactly one code to change.
        insertRow(db, "stock", {{"Itemcode", "1020"}, {"itemname", "Zinc"}});
        insertRow(db, "stock", {{"Itemcode", "1020"}, {"itemname", "Zantac"}});
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);

        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // The second item becomes 1020Z; the result list's third line shows the old code, the new
        // code and the name, tab separated.
        button(window, "Remove Duplicates")->click();
        QCOMPARE(ws.prompter().last().text, QString("Task Completed. Codes Changed : 1"));
        QCOMPARE(window->resultList()->count(), 5);
        QCOMPARE(window->resultList()->item(2)->text(), QString("1020\t1020Z\tZantac"));

        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // Arrange Itemcodes renumbers the codes; after it, Zinc holds code 2.
        button(window, "Arrange Itemcodes")->click();
        QCOMPARE(ws.prompter().last().text, QString("Coding completed"));
        QCOMPARE(db.value("select Itemcode from stock where itemname='Zinc'").toString(),
                 QString("2"));

        // Nothing imported yet: the transfer of the second layout's customers says so.
        window->dataNameChoice()->setCurrentIndex(1);
        // Only the Customer table is left checked, so the transfer reads customers only.
        window->tableBox("Stock")->setChecked(false);
        window->tableBox("Customer")->setChecked(true);
        ws.prompter().queueInput(Password);
        button(window, "Transfer FoxPro Data")->click();
        QVERIFY2(ws.prompter().last().text.startsWith("There is no table Account"),
                 qPrintable(ws.prompter().last().text));

        // A folder that does not exist ends in a critical message titled after the import button.
        window->importFolder(QDir::tempPath() + "/no such folder");
        QCOMPARE(ws.prompter().last().title, QString("Import .dbf files"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
    }

    void oldDataRefusesEveryChange() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        // Old data mode is switched on after the window opens, so the buttons are still enabled
        // and each command must refuse by itself.
        ws.session().setOldDataMode(true);
        for (const char* caption :
             {"Data Update 1", "Proper Case", "Test  and Correct the Data",
              "Click to shift Bonus to Stock quantity", "Arrange Itemcodes", "Remove Duplicates",
              "Transfer FoxPro Data", "Import .dbf files..."}) {
            // Clearing before each click makes the count show exactly one prompt, the old data
            // message, with no password asked first.
            ws.prompter().clear();
            button(window, caption)->click();
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        }
        ws.prompter().clear();
        // The track box refuses too, rather than changing Track.
        window->trackAllBox()->click();
        QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        // Old data mode is switched off before the workstation goes away.
        ws.session().setOldDataMode(false);
    }
};

QTEST_MAIN(DatabaseChangesWindowTest)
#include "tst_databasechangeswindow.moc"
