// The whole program on a closed period's data: the menus that change data are off, every
// command still reachable opens without an error, nothing is written into the archive (its
// bytes stay as they were), and going back to the current data turns everything on again.
#include "OwnConnectionSettings.h"
#include "ShopScreen.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "base/NoProgress.h"
#include "base/OldDataMessage.h"
#include "data/ArchiveConnection.h"
#include "data/ClosingArchive.h"
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "reports/windows/StatementsWindow.h"
#include "sample/SampleShop.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A small shop archived as closing 1; its path.
QString archivedShop(TestWorkstation& ws) {
    ws.createShop();
    ws.clock().set(QDateTime(QDate(2024, 5, 31), QTime(18, 30)));
    saveOwnConnectionSettings(ws);
    SampleShop(ws.session(), smallSampleShop()).generate();
    const Database db = ws.db();
    NoProgress progress;
    // Take the archive only after the sample shop is generated, so it holds that data. qFatal
    // stops the whole run on failure, because QVERIFY returns void and cannot be used in a helper
    // that returns a QString.
    const ClosingArchive::Outcome archive = ClosingArchive(ws.session()).take(progress);
    if (!archive.ok())
        qFatal("%s", qPrintable(archive.failure));
    // Rewrite the closing table by hand. Closing 1 spans the archived period and holds the
    // archive's address. Closing 2 is the open period with no DatEnd. The tests connect by the
    // number 1.
    db.run("delete from closing");
    db.run("insert into closing (sno, DatStart, DatEnd, Address) values (?, ?, ?, ?)",
           {1, "2024-01-01", "2024-05-31",
            ArchiveConnection::addressOf(ws.session().folders(), archive.path)});
    db.run("insert into closing (sno, DatStart) values (?, ?)", {2, "2024-05-31"});
    return archive.path;
}

// Hash the whole file with SHA-256. A missing or unreadable file gives an empty array, and the
// test rejects that before comparing, so a vanished archive cannot pass as unchanged.
QByteArray fingerprint(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Closes whatever a command opened: the work area's windows and any dialog over the main
// window.
void closeOpened(MainWindow& main) {
    // Close every visible top-level widget except the main window, then every work-area
    // sub-window. The short wait lets the close events be processed before the next command runs.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &main && top->isVisible())
            top->close();
    }
    for (QMdiSubWindow* sub : main.workspace()->subWindowList())
        sub->close();
    QTest::qWait(20);
}

// What a command said that shows something tried to write, or failed.
QStringList failuresSaid(const ScriptedPrompter& prompter) {
    QStringList said;
    for (const ScriptedPrompter::Call& call : prompter.calls()) {
        // A message under the old-data title is the expected refusal, so it never counts. Any
        // other message counts when it is critical or mentions unchangeable, unsaved or
        // permission.
        const bool refusal = call.title == OldDataMessage::Title;
        if (!refusal &&
            (call.icon == Prompter::Icon::Critical || call.text.contains("can not be changed") ||
             call.text.contains("not saved") || call.text.contains("permission")))
            said << call.title + ": " + call.text;
    }
    return said;
}

} // namespace

class OldDataModeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's test mode points the standard locations at test folders, so the run does not write into
    // the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyReachableCommandOnlyReadsTheArchive() {
        TestWorkstation ws;
        const QString archive = archivedShop(ws);
        const auto main = openShopScreen(ws);
        QVERIFY(!ws.session().oldDataMode());

        // Switch the session to closing 1's archive. dataSwitched follows each connection, so the
        // window checks its menus against the new mode.
        const ArchiveConnection::Outcome connected = ArchiveConnection(ws.session()).connect(1);
        QVERIFY2(connected.ok, qPrintable(connected.message));
        main->dataSwitched();
        QVERIFY(ws.session().oldDataMode());
        // The fingerprint is taken after connecting, so the final comparison covers only what the
        // commands themselves do.
        const QByteArray before = fingerprint(archive);
        QVERIFY(!before.isEmpty());

        // The menus that change data are off, while Open and Report stay usable for reading. The
        // three period reports are hidden, not just disabled.
        for (const char* title : {"&Data", "O&ptions", "&Color", "&Add"})
            QVERIFY2(!main->menu(title)->isEnabled(), title);
        QVERIFY(main->menu("&Open")->isEnabled());
        QVERIFY(main->menu("&Report")->isEnabled());
        for (const char* caption : {"&Year Report", "Cl&osing Report", "Stock &Before Today"})
            QVERIFY2(!main->commandAction(caption)->isVisible(), caption);
        QVERIFY(main->passwordWindow());

        // These are matched by exact caption, ampersands included, and are never triggered.
        const QStringList leaveAlone{"&Exit", "&Calculator", "&Main Menue",
                                     "Copy Data Base to C:\\DataManual\\"};
        // A feature password check runs as a dialog of its own: it is answered by closing it.
        QTimer dialogCloser;
        // A modal dialog blocks trigger() in its own event loop. This timer keeps firing inside
        // that loop and closes whatever modal is active, so the loop can go on.
        QObject::connect(&dialogCloser, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        dialogCloser.start(100);
        QStringList tried;
        for (const char* title : {"&Open", "&Report"}) {
            for (QAction* action : main->menu(title)->actions()) {
                // A top-level action with a submenu is replaced by that submenu's actions. Only
                // one level is walked.
                QList<QAction*> actions{action};
                if (action->menu())
                    actions = action->menu()->actions();
                for (QAction* command : actions) {
                    const QString caption = command->text();
                    if (!command->isEnabled() || !command->isVisible() || command->isSeparator() ||
                        leaveAlone.contains(caption))
                        continue;
                    // Clear the prompter so failuresSaid sees only this command's messages.
                    ws.prompter().clear();
                    command->trigger();
                    QTest::qWait(50);
                    const QStringList failures = failuresSaid(ws.prompter());
                    QVERIFY2(failures.isEmpty(),
                             qPrintable(caption + " said: " + failures.join(" / ")));
                    closeOpened(*main);
                    tried << caption;
                }
            }
        }
        // More than twenty commands must actually have run. Otherwise an empty or renamed menu
        // would pass unnoticed; the list of tried captions is printed on failure.
        QVERIFY2(tried.size() > 20, qPrintable(tried.join(", ")));
        // Long enough for the print queue's timer to tick on the archive.
        QTest::qWait(1500);
        QVERIFY(ws.session().oldDataMode());
        QCOMPARE(fingerprint(archive), before);

        // Go back to current data and check that every menu and command that was off is on again.
        const ArchiveConnection::Outcome back = ArchiveConnection(ws.session()).connectCurrent();
        QVERIFY2(back.ok, qPrintable(back.message));
        main->dataSwitched();
        QVERIFY(!ws.session().oldDataMode());
        for (const char* title : {"&Data", "O&ptions", "&Color", "&Add"})
            QVERIFY2(main->menu(title)->isEnabled(), title);
        for (const char* caption : {"&Year Report", "Cl&osing Report", "Stock &Before Today"})
            QVERIFY2(main->commandAction(caption)->isVisible(), caption);
    }

    // A bill's payment ("Customer Payments") changes data: on old data "&Load Record" says
    // why and the payment window never opens.
    void aBillIsNotPaidOnOldData() {
        TestWorkstation ws;
        archivedShop(ws);
        const auto main = openShopScreen(ws);
        QVERIFY(ArchiveConnection(ws.session()).connect(1).ok);
        main->dataSwitched();
        // The statements window is opened on old data and then found as a child of the main
        // window.
        main->openWindow(WindowId::DailySaleStatement, 0);
        auto* statements = main->findChild<StatementsWindow*>();
        QVERIFY(statements);
        // A payment window that opens all the same is closed, so the test goes on to fail.
        bool opened = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        closer.start(50);
        // Clear the prompter so the count below is exactly the refusal.
        ws.prompter().clear();

        // Emit the load signal directly, as if the user had chosen this pending bill.
        Q_EMIT statements->loadRecordChosen(PendingBill{7, "AHMED", 3, 500, 100});

        QVERIFY(!opened);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString(OldDataMessage::Title));
        QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
    }

    void aWriteOnOldDataSaysWhy() {
        // Only the session is switched here; no window is opened. The three statements cover an
        // update, a delete and an insert.
        TestWorkstation ws;
        archivedShop(ws);
        QVERIFY(ArchiveConnection(ws.session()).connect(1).ok);
        const Database db = ws.db();
        for (const QString& sql :
             {QString("update customer set Balance = 0"), QString("delete from invoice"),
              QString("insert into company (sno, Name) values (99, 'X')")}) {
            try {
                db.run(sql);
                // Reached only if run() did not throw.
                QFAIL(qPrintable(sql + " ran on old data"));
            } catch (const SqlError& error) {
                QCOMPARE(error.engineCode(), SqlError::OldData);
                QVERIFY(FailureCause::of(error).contains("old closing"));
            }
        }
        // Opening a write transaction is itself refused on old data.
        QVERIFY_THROWS_EXCEPTION(SqlError, WriteTransaction transaction(db));
        // Reads still work, and the customers of the sample shop are all there.
        QVERIFY(db.value("select count(*) from customer").toInt() > 3);
    }
};

// QTEST_MAIN creates a full QApplication because this test drives widgets.
QTEST_MAIN(OldDataModeTest)
#include "tst_olddatamode.moc"
