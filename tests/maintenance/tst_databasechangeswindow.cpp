// The "Data base Changes" window inside the main window, as the shop keeper opens it from
// "&Data", "Edit Database".
#include "MaintenanceShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "base/OldDataMessage.h"
#include "maintenance/DatabaseChangesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

DatabaseChangesWindow* openWindow(MainWindow& main) {
    QAction* item = main.commandAction("Edit Database");
    if (!item || !item->isEnabled())
        return nullptr;
    item->trigger();
    return main.findChild<DatabaseChangesWindow*>();
}

} // namespace

class DatabaseChangesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensFromTheDataMenu() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Data base Changes"));
        QVERIFY(ws.session().windowOpen(DatabaseChangesWindow::WindowFlag));
        QTRY_COMPARE(focused(), window->statementBox());
        QCOMPARE(window->statementBox()->text(),
                 QString("update    Table  set  field=value where field>= value"));
        // Every caption readable within the screen.
        QVERIFY(window->parentWidget()->width() <= 1366);
        for (QPushButton* each : window->findChildren<QPushButton*>())
            QVERIFY2(each->width() >= each->fontMetrics().horizontalAdvance(each->text()),
                     qPrintable(each->text()));
        for (const char* caption :
             {"Data Update 1", "Data Update 2", "Data Update 3",
              "Click to shift Bonus to Stock quantity", "Initial capital", "ALL CAPITAL",
              "Proper Case", "Test  and Correct the Data", "&Exit"})
            QVERIFY2(button(window, caption) && button(window, caption)->isEnabled(), caption);
        for (const char* caption :
             {"Arrange Itemcodes", "Transfer FoxPro Data", "Remove Duplicates", "Execute SQL"})
            QVERIFY2(button(window, caption) && !button(window, caption)->isEnabled(), caption);
        QCOMPARE(window->dataNameChoice()->count(), 3);
        QCOMPARE(window->dataNameChoice()->itemText(1), QString("Stock, Supplier, Account"));
        QVERIFY(window->findChild<QCheckBox*>("tableStock")->isChecked());
        QVERIFY(!window->findChild<QCheckBox*>("tableCustomer")->isChecked());

        button(window, "&Exit")->click();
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
        window->statementBox()->selectAll();
        QTest::keyClicks(focused(), "update Terr set Area = 'WEST'");
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), window->statementBox());
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), window->executeButton());
        QVERIFY(window->executeButton()->isEnabled());
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused(), window->statementBox());
        ws.prompter().clear();
        ws.prompter().queueInput(Password);
        window->executeButton()->click();
        QCOMPARE(ws.prompter().last().text, QString("Tast Completed\n1 row(s) changed."));
        QCOMPARE(ws.db().value("select Area from Terr").toString(), QString("WEST"));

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
        window->trackAllBox()->click();
        QCOMPARE(ws.db().value("select Track from stock").toInt(), 1);
        window->trackAllBox()->click();
        QCOMPARE(ws.db().value("select Track from stock").toInt(), 0);

        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(window, "Proper Case")->click();
        QCOMPARE(ws.db().value("select itemname from stock").toString(), QString("Panadol Tab"));

        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(window, "Click to shift Bonus to Stock quantity")->click();
        QCOMPARE(ws.db().value("select Stock from stock").toInt(), 7);
        QCOMPARE(ws.db().value("select bonus from stock").toInt(), 0);

        ws.prompter().queueInput(Password);
        button(window, "Data Update 3")->click();
        QCOMPARE(ws.prompter().last().text, QString("Completed"));
        QVERIFY(!window->progressBar()->isVisible() || window->progressBar()->value() == 0);
    }

    void oldDataRefusesEveryChange() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DatabaseChangesWindow* window = openWindow(*main);
        QVERIFY(window);
        ws.session().setOldDataMode(true);
        for (const char* caption : {"Data Update 1", "Proper Case", "Test  and Correct the Data",
                                    "Click to shift Bonus to Stock quantity"}) {
            ws.prompter().clear();
            button(window, caption)->click();
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        }
        ws.prompter().clear();
        window->trackAllBox()->click();
        QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        ws.session().setOldDataMode(false);
    }
};

QTEST_MAIN(DatabaseChangesWindowTest)
#include "tst_databasechangeswindow.moc"
