// The expiry report: the batches of a month (its first and last day in, the days around it
// out), those kept without a date after them, nothing written by reading or opening it; the
// printed `rptExp`; a stock card's batch in its month; and the "Expiry" window inside the main
// window at 1366x768, as a shop keeper opens it from its menu.
#include "ForwardingPort.h"
#include "RecordingPrinterPort.h"
#include "RefusedWrites.h"
#include "ShopScreen.h"
#include "ShownRows.h"
#include "StockShop.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "stock/ExpiryReport.h"
#include "stock/StockCardPosting.h"
#include "stock/windows/ExpiryReportWindow.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace {

// Four items and batches around March 2027: its first and last day (one with a time), the
// days either side, March of another year, a batch of an item no longer in stock, and two
// batches without a date (none, and an empty one).
void openExpiryShop(TestWorkstation& ws) {
    openStockShop(ws);
    ws.clock().set(QDateTime(QDate(2026, 9, 15), QTime(10, 30)));
    const Database db = ws.db();
    addStockItem(db, {"P100", "PANADOL 500"});
    addStockItem(db, {"A1", "AMOXIL 250"});
    addStockItem(db, {"B5", "BRUFEN 400"});
    addStockItem(db, {"Z9", "ZANTAC 150"});
    db.run("insert into Expiry (Itemcode, Batch, Qty, Exp_Date) values"
           " ('P100', 'P-1', 10, '2027-03-01'), ('A1', 'A-7', 0, '2027-03-31'),"
           " ('B5', 'B-2', 4, '2027-03-31 18:30:00'), ('B5', 'B-1', 3, '2027-02-28'),"
           " ('Z9', 'Z-1', 5, '2027-04-01'), ('Z9', 'Z-0', 2, '2026-03-15'),"
           " ('GONE', 'G-1', 8, '2027-03-10'), ('A1', 'A-9', 6, null), ('P100', 'P-0', 1, '')");
    // What one batch still holds; the others hold nothing.
    db.run("insert into StockBatch (Itemcode, Batch, Exp_Date, Units) values"
           " ('B5', 'B-2', '2027-03-31', 40)");
}

ReportResult readMonth(TestWorkstation& ws, const QDate& day) {
    const ReportDescription report = ExpiryReport::description();
    return report.read(ws.db(), ExpiryReport::monthOf(day));
}

const QStringList Undated{"A1|AMOXIL 250|A-9|6|0|No expiry date",
                          "P100|PANADOL 500|P-0|1|0|No expiry date"};

QStringList expiryTable(TestWorkstation& ws) {
    QStringList rows;
    for (const QVariantList& row :
         ws.db().rows("select Itemcode, Batch, Qty, Exp_Date, exp, ABC from Expiry order by rowid"))
        rows << QVariant(row).toStringList().join('|');
    return rows;
}

ReportWindow* shownReport(MainWindow& main) {
    for (ReportWindow* report : main.findChildren<ReportWindow*>())
        if (report->description().name == "rptExp" && report->isVisible())
            return report;
    return nullptr;
}

} // namespace

class ExpiryReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aMonthListsItsBatchesThenThoseWithoutADate_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("first and last day, a time, a batch sold out")
            << QDate(2027, 3, 17)
            << QStringList{"A1|AMOXIL 250|A-7|0|0|31-Mar-2027",
                           "B5|BRUFEN 400|B-2|4|40|31-Mar-2027",
                           "P100|PANADOL 500|P-1|10|0|01-Mar-2027"};
        QTest::newRow("the month before")
            << QDate(2027, 2, 1) << QStringList{"B5|BRUFEN 400|B-1|3|0|28-Feb-2027"};
        QTest::newRow("the month after")
            << QDate(2027, 4, 30) << QStringList{"Z9|ZANTAC 150|Z-1|5|0|01-Apr-2027"};
        QTest::newRow("the same month a year before")
            << QDate(2026, 3, 1) << QStringList{"Z9|ZANTAC 150|Z-0|2|0|15-Mar-2026"};
        QTest::newRow("a month without batches") << QDate(2027, 1, 31) << QStringList{};
    }

    void aMonthListsItsBatchesThenThoseWithoutADate() {
        QFETCH(QDate, day);
        QFETCH(QStringList, listed);
        TestWorkstation ws;
        openExpiryShop(ws);
        QCOMPARE(shownRows(readMonth(ws, day), "|"), listed + Undated);
    }

    // Reading a month changes no batch, even where its stored texts disagree with its date,
    // and reads on when the table refuses every write.
    void readingWritesNothing() {
        TestWorkstation ws;
        openExpiryShop(ws);
        ws.db().run("update Expiry set exp = '1-Jan-2020', ABC = '2020-01-01' where Batch = 'P-1'");
        const QStringList before = expiryTable(ws);
        for (const char* event : {"insert", "update", "delete"})
            refuseWrites(ws.db(), QString("no_%1").arg(event), event, "Expiry",
                         "the expiry report wrote");
        const ReportResult rows = readMonth(ws, QDate(2027, 3, 1));
        QCOMPARE(rows.rowCount(), 5LL);
        QCOMPARE(expiryTable(ws), before);
    }

    void printsTheMonthUnderItsTitle() {
        TestWorkstation ws;
        openExpiryShop(ws);
        const Database db = ws.db();
        // Enough batches for a second page.
        for (int i = 0; i < 80; ++i)
            db.run("insert into Expiry (Itemcode, Batch, Qty, Exp_Date) values ('Z9', ?, 1, "
                   "'2027-03-20')",
                   {QString("Z-%1").arg(100 + i)});
        const ReportDescription report = ExpiryReport::description();
        const ReportParameters month = ExpiryReport::monthOf(QDate(2027, 3, 5));
        QCOMPARE(report.titleFor(month), QString("Expiry Report - Mar-2027"));
        const ReportResult rows = report.read(db, month);
        const ReportDocument document = report.document(db, month, rows, ws.clock());
        QCOMPARE(document.name, QString("rptExp"));
        QCOMPARE(document.text("LbTitle"), QString("Expiry Report"));
        QCOMPARE(document.text("LbMonth"), QString("Expiry Month: Mar-2027"));
        const QStringList headings{
            "ItemCode:", "ItemName:", "Batch:", "Qty:", "On Hand:", "Exp_Date:"};
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(document.text(QString("Head%1").arg(i + 1)), headings[i]);
        QCOMPARE(document.row(0),
                 (QStringList{"A1", "AMOXIL 250", "A-7", "0", "0", "31-Mar-2027"}));
        QCOMPARE(document.row(int(rows.rowCount()) - 1),
                 (QStringList{"P100", "PANADOL 500", "P-0", "1", "0", "No expiry date"}));
        QVERIFY(document.pageCount >= 2);
        const QList<ReportItem> pages = document.of("LbPage");
        QCOMPARE(pages.size(), document.pageCount);
        QCOMPARE(pages.last().text, QString("Page %1 of %1").arg(document.pageCount));
        QCOMPARE(pages.last().page, document.pageCount);
        QCOMPARE(document.text("LbDate"), QString("15/09/2026"));
        QVERIFY(!document.has("Total1"));
    }

    // A batch as a stock card saves it shows in its month.
    void aStockCardsBatchShowsInItsMonth() {
        TestWorkstation ws;
        openExpiryShop(ws);
        RecordingPrinterPort printer;
        StockCardPosting posting{ws.session(),
                                 [&printer] { return std::make_unique<ForwardingPort>(printer); }};
        StockCard card(ws.session());
        card.setPosting(&posting);
        card.open();
        card.setPartyCodeText("0");
        card.enter();
        card.focusOn(CardBox::Cell);
        QVERIFY(typeLine(card, knownLine("B5", "NB-7", "100", "12", "2"), QDate(2027, 5, 1)));
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        card.requestSave(false);
        QVERIFY(card.saved());
        QCOMPARE(shownRows(readMonth(ws, QDate(2027, 5, 20)), "|"),
                 QStringList{"B5|BRUFEN 400|NB-7|14|140|01-May-2027"} + Undated);
    }

    // From the menu: six months ahead at first; "Show Report" shows the month in the work
    // area, and again after another month is chosen, in the same report window; nothing is
    // written, nothing said.
    void opensFromItsMenuAndShowsTheChosenMonth() {
        TestWorkstation ws;
        openExpiryShop(ws);
        for (const char* event : {"insert", "update", "delete"})
            refuseWrites(ws.db(), QString("no_%1").arg(event), event, "Expiry",
                         "the expiry window wrote");
        const QStringList before = expiryTable(ws);
        const auto main = openShopScreen(ws);
        QAction* command = main->commandAction("Expiry");
        QVERIFY(command->isEnabled());
        command->trigger();
        auto* window = main->findChild<ExpiryReportWindow*>();
        QVERIFY(window);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(frame);
        QVERIFY(!frame->isMaximized());
        QCOMPARE(window->windowTitle(), QString("Expiry Report"));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        auto* picker = window->findChild<QDateEdit*>("monthPicker");
        QCOMPARE(picker->text(), QString("Mar-2027"));
        QCOMPARE(window->month(), QDate(2027, 3, 1));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(picker));
        QVERIFY(picker->width() > picker->fontMetrics().horizontalAdvance("Mar-2027"));

        QTest::keyClick(picker, Qt::Key_Return);
        ReportWindow* report = shownReport(*main);
        QVERIFY(report);
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget())->isMaximized());
        QTRY_VERIFY(!report->reading());
        QCOMPARE(shownRows(report->rows(), "|").size(), 3 + Undated.size());
        QCOMPARE(report->windowTitle(), QString("Expiry Report - Mar-2027"));
        ReportGrid* grid = report->grid();
        const QFontMetrics metrics = grid->fontMetrics();
        for (int row = 0; row < grid->shownRowCount(); ++row) {
            const QStringList texts = grid->rowTexts(row);
            for (int column = 0; column < texts.size(); ++column)
                QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(texts[column]),
                         qPrintable(texts[column]));
        }

        window->setMonth(QDate(2027, 4, 9));
        button(window, "Show Report")->click();
        QCOMPARE(shownReport(*main), report);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().text(0, 2), QString("Z-1"));
        QCOMPARE(report->windowTitle(), QString("Expiry Report - Apr-2027"));
        QCOMPARE(main->findChildren<ReportWindow*>().size(), 1);

        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(expiryTable(ws), before);

        // Esc closes the window in front only: the report, then the month's window.
        QTest::keyClick(report->grid(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shownReport(*main));
        QVERIFY(main->findChild<ExpiryReportWindow*>());
        frame->mdiArea()->setActiveSubWindow(frame);
        QTest::keyClick(picker, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<ExpiryReportWindow*>());
    }
};

QTEST_MAIN(ExpiryReportTest)
#include "tst_expiryreport.moc"
