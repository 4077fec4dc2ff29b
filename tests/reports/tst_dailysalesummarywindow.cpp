// The daily sale summary inside the main window at 1366x768, opened as the shop keeper opens
// it: "Daily Sale Report (Short)" and the password, then the durations, the tabs and "Sho&w"
// worked with their keys.
#include "SaleDayShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "reports/windows/DailySaleSummaryWindow.h"
#include "security/windows/FeatureCheckWindow.h"
#include "widgets/GridFiller.h"

#include <QDateEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace SaleDayShop;

namespace {

// Answers the password check that a command shows as a modal window, once it shows; keeps the
// check's feature title.
void answerCheck(const QString& password, QString& title) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, password, &title] {
        auto* check = qobject_cast<FeatureCheckWindow*>(QApplication::activeModalWidget());
        if (!check)
            return;
        poll->stop();
        poll->deleteLater();
        title = check->findChild<QLabel*>("featureTitle")->text();
        auto* box = check->findChild<QLineEdit*>("passwordBox");
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start();
}

void pressAlt(Qt::Key key) {
    QTest::keyClick(focused(), key, Qt::AltModifier);
}

QStringList rowTexts(QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Every heading and cell fits its column, and the amounts stand to the right.
void verifyReadable(QTableWidget* grid, const QList<int>& amountColumns) {
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(heading),
                 qPrintable(heading));
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QTableWidgetItem* item = grid->item(row, column);
            QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(item->text()),
                     qPrintable(item->text()));
            QCOMPARE(bool(item->textAlignment() & Qt::AlignRight), amountColumns.contains(column));
        }
    }
}

} // namespace

class DailySaleSummaryWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aShopKeepersRound() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        QString checkTitle;
        answerCheck("1", checkTitle);
        main->commandAction("Daily Sale Report (Short)")->trigger();
        QCOMPARE(checkTitle, QString("Daily Sale"));
        // The offscreen platform gives the main window back no activation after a modal
        // window, as a window manager would.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        auto* window = main->findChild<DailySaleSummaryWindow*>();
        QVERIFY(window);
        QTRY_VERIFY(!window->reading());
        QCOMPARE(window->windowTitle(), QString(" "));
        QVERIFY(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isMaximized());

        // Today, as it opens.
        QCOMPARE(window->period(), ReportPeriod::today(Today));
        QCOMPARE(window->text("dateLine"), QString("March 15, 2026"));
        QCOMPARE(window->text("title"), QString("Today Sale Report"));
        QTableWidget* sales = window->salesGrid();
        QCOMPARE(sales->rowCount(), 2);
        QCOMPARE(rowTexts(sales, 0),
                 (QStringList{"AKRAM TRADERS", "1", "10.00", "0.00", "568.00"}));
        QCOMPARE(sales->columnWidth(3), GridFiller::pixels(2500));
        verifyReadable(sales, {2, 3, 4});
        QCOMPARE(window->text("grossSale"), QString("Gross Sale :        670.00"));
        QCOMPARE(window->text("grossProfit"), QString("Gross Profit :        15.00"));
        const QList<QDateEdit*> dates = window->findChildren<QDateEdit*>();
        QCOMPARE(dates.size(), 2);
        QVERIFY(!dates[0]->isVisible());
        QTRY_VERIFY(focused() && focused()->property("text").toString() == "&Today");

        // This month: the wider grid of dates.
        pressAlt(Qt::Key_M);
        QTRY_COMPARE(window->text("title"), QString("This Sale Report"));
        QTRY_VERIFY(!window->reading());
        QCOMPARE(window->period(), ReportPeriod::thisMonth(Today));
        QCOMPARE(sales->rowCount(), 5);
        QCOMPARE(sales->item(2, 0)->text(), QString("10-March-2026"));
        QCOMPARE(sales->columnWidth(2), GridFiller::pixels(1300));
        verifyReadable(sales, {3, 4, 5});

        // The returns and the summary, by their tabs' keys.
        pressAlt(Qt::Key_N);
        QTRY_COMPARE(window->tabs()->currentIndex(), 1);
        QCOMPARE(window->returnsGrid()->rowCount(), 6);
        verifyReadable(window->returnsGrid(), {3, 4});
        QCOMPARE(window->text("returnSale"), QString("Ret Sale :        713.00"));
        QCOMPARE(window->text("returnProfit"), QString("Ret Profit :        125.00"));
        pressAlt(Qt::Key_U);
        QTRY_COMPARE(window->tabs()->currentIndex(), 2);
        QTableWidget* box = window->summaryBox();
        QCOMPARE(box->horizontalHeaderItem(0)->text(), QString("Sale"));
        QCOMPARE(box->verticalHeaderItem(2)->text(), QString("Net"));
        QCOMPARE(box->item(2, 0)->text(), QString("702.50"));
        QCOMPARE(box->item(2, 1)->text(), QString("15.50"));

        // Date wise: the two dates show, and each change reads again.
        pressAlt(Qt::Key_D);
        QTRY_VERIFY(dates[0]->isVisible());
        QCOMPARE(window->text("title"), QString("Date wise Sale Report"));
        QCOMPARE(window->period(), ReportPeriod::range(Today, Today));
        dates[0]->setDate(QDate(2026, 2, 27));
        dates[1]->setDate(QDate(2026, 3, 2));
        QTRY_VERIFY(!window->reading());
        QCOMPARE(box->item(0, 0)->text(), QString("1000.00"));
        QCOMPARE(sales->rowCount(), 1);

        // "Sho&w" reads again what was saved meanwhile, and counts as activity.
        ws.db().run("update invoice set Qty=2, Net=2000 where invno=4");
        ws.session().tickIdle();
        pressAlt(Qt::Key_W);
        QTRY_COMPARE(box->item(0, 0)->text(), QString("2000.00"));
        QCOMPARE(ws.session().idleCount(), 0);
    }

    // A read stopped before it shows leaves the duration's headings over empty grids and no
    // figures, and what it read never comes in later; a new read shows again.
    void aStoppedReadLeavesTheHeadingsAlone() {
        TestWorkstation ws;
        openShop(ws);
        DailySaleSummaryWindow window(ws.session());
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.salesGrid()->rowCount(), 2);
        window.showSummary();
        QVERIFY(window.reading());
        QVERIFY(window.stopButton()->isVisibleTo(&window));
        window.stop();
        QVERIFY(!window.reading());
        QVERIFY(!window.stopButton()->isVisibleTo(&window));
        QTest::qWait(200);
        QCOMPARE(window.salesGrid()->rowCount(), 0);
        QCOMPARE(window.salesGrid()->horizontalHeaderItem(4)->text(), QString("Invoice Total"));
        QCOMPARE(window.text("grossSale"), QString("Gross Sale :        0.00"));
        QCOMPARE(window.findChild<QLabel*>("status")->text(), QString("Stopped: nothing read."));
        window.showSummary();
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.salesGrid()->rowCount(), 2);
        QCOMPARE(window.text("grossSale"), QString("Gross Sale :        670.00"));
        QCOMPARE(ws.prompter().count(), 0);
    }
};

QTEST_MAIN(DailySaleSummaryWindowTest)
#include "tst_dailysalesummarywindow.moc"
