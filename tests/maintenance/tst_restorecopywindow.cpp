// "Restore a Copy" in the main window at 1366x768: behind the administrator password, the
// copies newest first with the focus on the list, Enter restoring after a question, Escape
// closing.
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "base/PasswordHash.h"
#include "data/CopySettings.h"
#include "data/DataCopies.h"
#include "data/DataFileCopy.h"
#include "maintenance/windows/RestoreCopyWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

constexpr const char* Admin = "Keeper5";

QString firstName(TestWorkstation& ws) {
    return ws.db().value("select Name from customer where accno = 1").toString();
}

void nameFirst(TestWorkstation& ws, const QString& name) {
    ws.db().run("delete from customer where accno = 1");
    ws.db().run("insert into customer (accno, Name) values (1, ?)", {name});
}

void copyInto(TestWorkstation& ws, const QString& kind) {
    const QString failure =
        DataFileCopy(ws.home() + "/Backups/" + kind, ws.db().location().copyName())
            .make(ws.db(), ws.clock().now());
    if (!failure.isEmpty())
        qFatal("%s", qPrintable(failure));
}

RestoreCopyWindow* openRestore(TestWorkstation& ws, MainWindow& main) {
    ws.session().kept().adminPassword = PasswordHash::make(Admin, ws.session().passwordHashCost());
    ws.prompter().queueInput(QString(Admin));
    main.commandAction("&Restore a Copy")->trigger();
    return main.findChild<RestoreCopyWindow*>();
}

} // namespace

class RestoreCopyWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoresTheChosenCopyFromTheList() {
        TestWorkstation ws;
        ws.createShop();
        nameFirst(ws, "AT THE DAILY COPY");
        copyInto(ws, "Daily");
        ws.clock().advanceSeconds(3600);
        nameFirst(ws, "AT THE MANUAL COPY");
        copyInto(ws, "Manual");
        ws.clock().advanceSeconds(3600);
        nameFirst(ws, "NOW");
        const auto main = openShopScreen(ws);

        RestoreCopyWindow* window = openRestore(ws, *main);
        QVERIFY(window);
        QTRY_COMPARE(QApplication::focusWidget(), window->list());
        QTableWidget* list = window->list();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 0)->text(), QString("Manual"));
        QCOMPARE(list->item(1, 0)->text(), QString("Daily"));
        QCOMPARE(list->item(0, 1)->text(), QString("09/05/2024 11:00"));
        QCOMPARE(list->item(0, 3)->text(), QString("Checked"));
        // The window and every cell fit on the screen.
        QVERIFY(window->parentWidget()->frameGeometry().bottom() < 768);
        const QFontMetrics metrics = list->fontMetrics();
        for (int column = 0; column < list->columnCount(); ++column)
            QVERIFY2(list->columnWidth(column) >
                         metrics.horizontalAdvance(list->item(0, column)->text()),
                     qPrintable(QString("column %1").arg(column)));

        // Enter on the second row asks; No leaves the data as it is.
        list->setCurrentCell(1, 0);
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(ws.prompter().last().text.startsWith("Put the Daily copy of 09/05/2024 10:00"));
        QCOMPARE(firstName(ws), QString("NOW"));

        // The restore runs behind the window: its commands are off until it has said how it
        // went, and the session works on the restored data after.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(window->busy());
        QVERIFY(!window->restoreButton()->isEnabled());
        QVERIFY(!window->closeButton()->isEnabled());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(main->findChild<RestoreCopyWindow*>());
        QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), 60000);
        QVERIFY(window->restoreButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY2(ws.prompter().last().text.contains("The data as it was is kept"),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(firstName(ws), QString("AT THE DAILY COPY"));
        // The checked copy taken first is listed with the others (and on a data file the file
        // it replaced, kept beside it).
        QStringList kinds;
        for (int row = 0; row < list->rowCount(); ++row)
            kinds << list->item(row, 0)->text();
        QStringList expected{"Before restore", "Manual", "Daily"};
        if (!TestWorkstation::onServer())
            expected.insert(1, "Kept before a restore");
        std::sort(kinds.begin(), kinds.begin() + expected.size() - 2);
        std::sort(expected.begin(), expected.begin() + expected.size() - 2);
        QCOMPARE(kinds, expected);

        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!main->findChild<RestoreCopyWindow*>());
    }

    // A second place away for more than a week is said in the status bar, until one that is
    // there is chosen in the Data menu.
    void secondPlaceAwaySaidInTheStatusBar() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir stick;
        CopySettings settings;
        settings.secondPlace = stick.path() + "/UNPLUGGED";
        settings.secondPlaceChosen = ws.clock().now().addDays(-8);
        QVERIFY(settings.save(ws.session().folders().machine()));
        const auto main = openShopScreen(ws);
        auto* state = main->findChild<QLabel*>("copyPlaceState");
        QVERIFY(state->isVisible());
        QVERIFY2(state->text().contains("has been missing since 01/05/2024"),
                 qPrintable(state->text()));
        QVERIFY(state->geometry().right() <= main->width());

        ws.prompter().queueInput(stick.path());
        main->commandAction("Second &Place for Copies")->trigger();
        QVERIFY(!state->isVisible());
    }

    // Another counter on the shop: refused at once, naming it, with the data left as it is.
    void refusedWhileAnotherCounterHasTheShop() {
        TestWorkstation ws;
        ws.createShop();
        nameFirst(ws, "AT THE COPY");
        copyInto(ws, "Manual");
        nameFirst(ws, "NOW");
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        const auto main = openShopScreen(ws);
        RestoreCopyWindow* window = openRestore(ws, *main);
        QVERIFY(window);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QTest::keyClick(window->list(), Qt::Key_Return);
        QTRY_VERIFY(!window->busy());
        QVERIFY2(ws.prompter().last().text.startsWith("The shop is open on COUNTER-2"),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(firstName(ws), QString("NOW"));
        QCOMPARE(window->list()->rowCount(), 1);
    }

    // A wrong password three times opens nothing.
    void wrongPasswordOpensNothing() {
        TestWorkstation ws;
        ws.createShop();
        const auto main = openShopScreen(ws);
        ws.session().kept().adminPassword =
            PasswordHash::make(Admin, ws.session().passwordHashCost());
        for (int i = 0; i < 3; ++i)
            ws.prompter().queueInput(QString("wrong"));
        main->commandAction("&Restore a Copy")->trigger();
        QVERIFY(!main->findChild<RestoreCopyWindow*>());
        QCOMPARE(ws.prompter().last().text,
                 QString("The password is not right: no copy can be restored."));
    }
};

QTEST_MAIN(RestoreCopyWindowTest)
#include "tst_restorecopywindow.moc"
