// The closing window inside the main window, as the shop keeper opens it from "Closing": the
// figures, a closing made through it, the closed period connected and the current data back.
#include "ClosingShop.h"
#include "OwnConnectionSettings.h"
#include "ShopScreen.h"

#include "accounts/windows/ClosingWindow.h"
#include "app/MainWindow.h"
#include "data/ConnectionSettings.h"
#include "data/SqlError.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// Fires the main window's "Closing" command and returns the first ClosingWindow child it finds, or
// null if the command opened none; callers check the result with QVERIFY before using it.
ClosingWindow* openClosing(MainWindow& main) {
    main.commandAction("Closing")->trigger();
    return main.findChild<ClosingWindow*>();
}

// Matches the caption exactly, & mnemonics and spaces included, and returns null when no button
// carries it, so every caller depends on the captions the window writes.
QPushButton* closingButton(ClosingWindow& window, const QString& caption) {
    for (QPushButton* each : window.findChildren<QPushButton*>())
        if (each->text() == caption)
            return each;
    return nullptr;
}

// Gathers every label's text so a figure can be checked by exact match, doubled spaces and
// trailing space included, as in "May  31,  2024 ".
QStringList closingLabels(ClosingWindow& window) {
    QStringList texts;
    for (QLabel* each : window.findChildren<QLabel*>())
        texts << each->text();
    return texts;
}

void closingGone(MainWindow& main) {
    // Deferred deletions are flushed first so a window closed through deleteLater is really
    // destroyed before the search; QTRY_VERIFY then polls until no ClosingWindow child is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!main.findChild<ClosingWindow*>());
}

} // namespace

class ClosingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends QStandardPaths to test locations, so the runs stay out of the user's own
    // folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void closesAndConnectsToTheClosedPeriod() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        const auto main = openShopScreen(ws);
        saveOwnConnectionSettings(ws);

        ClosingWindow* window = openClosing(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), "Closing");
        QVERIFY(window->isModal());
        const QStringList labels = closingLabels(*window);
        for (const char* line :
             {"May  31,  2024 ", "Days Since Last Closing  :  29", "Total Sale : 1200",
              "Total Profit : 150", "Total Stock : 2", "Total Customers : 4",
              "Total Assets : 50000", "Liabilities : 7000", "Total Invoices : 2"})
            QVERIFY2(labels.contains(line), qPrintable(labels.join(" / ")));
        // Focus is polled because it reaches the default button only after the window is shown.
        QTRY_COMPARE(QApplication::focusWidget(), closingButton(*window, "Make the Closing"));
        QVERIFY(!closingButton(*window, "Connect to closing")->isEnabled());
        QVERIFY(!closingButton(*window, "Connect Current Data")->isEnabled());

        // Asked first, No the default; then run behind the window.
        QSignalSpy ended(window, &ClosingWindow::closingEnded);
        // The answer is queued before the click because the question is asked inside it; the first
        // recorded call is that question, with No preselected.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        closingButton(*window, "Make the Closing")->click();
        QCOMPARE(ws.prompter().calls().at(0).text, "Do you want to close the Data?");
        QCOMPARE(ws.prompter().calls().at(0).preselected, Prompter::Answer::No);
        // The closing runs behind the window: wait up to a minute for closingEnded, and the size
        // check also accepts a signal that arrived before wait() began.
        QVERIFY(ended.wait(60000) || ended.size() == 1);
        QCOMPARE(ws.prompter().last().text, "Closing Completed Successfully");
        QVERIFY(!closingButton(*window, "Make the Closing")->isEnabled());
        auto* periods = window->findChild<QListWidget*>();
        QCOMPARE(periods->count(), 1);
        QCOMPARE(periods->item(0)->text(), "1.      31 - May - 2024");
        // The item's user role carries the closed period's id, 1 for the first closing, beside the
        // numbered date shown as its text.
        QCOMPARE(periods->item(0)->data(Qt::UserRole).toLongLong(), 1);
        // After the closing the current invoice table is empty; connecting to the period below
        // brings its three invoices back into view.
        QCOMPARE(ws.db().value("select count(*) from invpar").toInt(), 0);

        // The closed period: the shop as it stood, read only, the changing menus off.
        closingButton(*window, "Connect to closing")->click();
        // "Connected " here has a trailing space and "Connected" further down has none; both are
        // exact matches.
        QCOMPARE(ws.prompter().last().text, "Connected ");
        closingGone(*main);
        QVERIFY(ws.session().oldDataMode());
        QCOMPARE(ws.db().value("select count(*) from invpar").toInt(), 3);
        for (const char* title : {"&Data", "O&ptions", "&Color", "&Add"})
            QVERIFY2(!main->menu(title)->isEnabled(), title);
        QVERIFY(!main->commandAction("&Year Report")->isVisible());
        // A write in old data mode throws SqlError, which shows the closed period is opened read
        // only.
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 ws.db().run("update customer set Name='X' where accno=5"));

        // Back to the current data.
        window = openClosing(*main);
        QVERIFY(window);
        QVERIFY(closingButton(*window, "Connect Current Data")->isEnabled());
        closingButton(*window, "Connect Current Data")->click();
        QCOMPARE(ws.prompter().last().text, "Connected");
        closingGone(*main);
        QVERIFY(!ws.session().oldDataMode());
        // Back on the current data the invoice count returns to 0 and the changing menus are
        // enabled again.
        QCOMPARE(ws.db().value("select count(*) from invpar").toInt(), 0);
        for (const char* title : {"&Data", "O&ptions", "&Color", "&Add"})
            QVERIFY2(main->menu(title)->isEnabled(), title);
    }

    // The check box asks for the administrator password and stays clear without it.
    void zeroBoxAsksThePassword() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        const auto main = openShopScreen(ws);
        ClosingWindow* window = openClosing(*main);
        QVERIFY(window);
        auto* box = window->findChild<QCheckBox*>();
        QCOMPARE(box->text(), "Make stock quantity  zero");
        // The wrong password is queued before the click because the box asks for it while it is
        // being checked.
        ws.prompter().queueInput("WRONG");
        box->click();
        QVERIFY(!box->isChecked());
        QCOMPARE(ws.prompter().last().text, "Password Invalid. Can not make empty");
        // Exit closes the window, and closingGone makes sure it is destroyed before the
        // workstation goes.
        closingButton(*window, "Exit")->click();
        closingGone(*main);
    }
};

// QTEST_MAIN builds the application object and runs each private slot in turn, initTestCase first.
QTEST_MAIN(ClosingWindowTest)
#include "tst_closingwindow.moc"
