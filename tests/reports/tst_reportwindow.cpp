// The one report window: it reads on a thread of its own, shows the rows with their totals,
// and previews, prints and exports that same read.
#include "CashRowsReport.h"
#include "RecordingReportOutput.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// March 2026, ending on its last day, so all three March rows are read.
ReportParameters thisMonth() {
    ReportParameters parameters;
    parameters.period = ReportPeriod::thisMonth({2026, 3, 31});
    return parameters;
}

// The cash rows report over `count` generated rows: a read long enough to stop, or a
// printout of hundreds of pages.
ReportDescription generatedRows(long long count) {
    // A recursive query yields x from 1 to count, with count bound as a parameter. Each row's
    // Detail is x and its amount in is x * 1.5.
    ReportDescription report = cashrows::description();
    report.statement = [count](const ReportParameters&) {
        return ReportStatement{
            "with recursive n(x) as (select 1 union all select x + 1 from n where x < ?) "
            "select '2026-03-01' as dat, x as Detail, x * 1.5 as inc, 0.0 as out from n",
            {count}};
    };
    return report;
}

// A read that runs until it is stopped.
ReportDescription endlessRead() {
    // The sum runs over up to 2000000000 numbers and gives its single row only at the end, so the
    // read is still going when the test stops it.
    ReportDescription report = cashrows::description();
    report.statement = [](const ReportParameters&) {
        return ReportStatement{
            "with recursive n(x) as (select 1 union all select x + 1 from n where x < 2000000000) "
            "select '2026-03-01' as dat, 'All' as Detail, sum(x) as inc, 0.0 as out from n",
            {}};
    };
    return report;
}

// The texts are compared with their & mnemonics. Hidden buttons count as not enabled.
QSet<QString> buttonsEnabled(QWidget& window) {
    QSet<QString> enabled;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isEnabled() && button->isVisible())
            enabled << button->text();
    return enabled;
}

// Gives an empty string when the file cannot be opened, so the startsWith and count checks fail
// rather than throw.
QString fileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensInTheMainWindowAndShowsTheRead() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        auto main = openShopScreen(ws);
        // The read runs on its own thread. QTRY polls the event loop until it ends.
        ReportWindow* window = ReportWindow::open(main->workspace(), ws.session(),
                                                  cashrows::description(), thisMonth());
        QTRY_VERIFY(!window->reading());

        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("Cash rows 2026-03-01 to 2026-03-31"));
        // Focus lands on the preview button, which is why Return below previews.
        QTRY_VERIFY(window->focusWidget() &&
                    window->focusWidget()->property("text").toString() == "Pre&view");

        ReportGrid* grid = window->grid();
        // Three data rows plus the total row.
        QCOMPARE(grid->shownRowCount(), 4);
        // The grid puts a row number before the read's four columns, giving five in all.
        QCOMPARE(grid->rowTexts(0),
                 QStringList({"1", "01-03-2026", "Sale, \"cash\"", "1234567.50", "0.00"}));
        QCOMPARE(grid->rowTexts(3), QStringList({"Total", "", "", "1234567.60", "250.45"}));
        // Every heading, value and total can be read whole at 1366x768, and the last column
        // reaches the grid's edge.
        QFont bold = grid->font();
        bold.setBold(true);
        // Headings must fit in the grid's font. Cells must fit with 8 pixels to spare, and the
        // total row, index 3, is measured in bold.
        for (int column = 0; column < 5; ++column) {
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
            for (int row = 0; row < grid->shownRowCount(); ++row) {
                const QString text = grid->rowTexts(row).at(column);
                const QFontMetrics metrics(row == 3 ? bold : grid->font());
                QVERIFY2(grid->columnWidth(column) >= metrics.horizontalAdvance(text) + 8,
                         qPrintable(text));
            }
        }
        // Sized to their content, not to the layout's twips: the details column is no wider
        // than its longest text needs.
        QVERIFY(grid->columnWidth(2) < grid->fontMetrics().horizontalAdvance("Sale, \"cash\"") * 2);
        QHeaderView* header = grid->horizontalHeader();
        // The last column's right edge meets the viewport's width exactly.
        QCOMPARE(header->sectionViewportPosition(4) + header->sectionSize(4),
                 grid->viewport()->width());

        RecordingReportOutput output;
        window->setOutput(&output);
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QCOMPARE(output.calls().size(), 1);
        // mid(1) drops the grid's row number, which the printout does not have.
        QCOMPARE(output.last().row(2), grid->rowTexts(2).mid(1));
        QCOMPARE(output.last().text("Total3"), QString("1234567.60"));
        window->print();
        QCOMPARE(output.lastAction(), RecordingReportOutput::Action::Print);

        // Escape closes the subwindow. QTRY allows for the close being deferred.
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!main->workspace()->subWindowList().contains(sub));
    }

    void aChangedParameterReadsAgain() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        ReportWindow window(ws.session(), cashrows::description(), thisMonth());
        window.show();
        // A window built directly does not read until refresh is called.
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.rows().rowCount(), 3);

        // Changes read again once the bar rests.
        QSignalSpy reads(&window, &ReportWindow::readDone);
        // Choice 1 keeps the two rows found in the description test. No refresh is called, so the
        // change alone triggers the read.
        window.findChild<QComboBox*>()->setCurrentIndex(1);
        QCOMPARE(window.findChild<QComboBox*>()->currentIndex(), 1);
        QVERIFY(reads.wait());
        QCOMPARE(window.rows().rowCount(), 2);
        QCOMPARE(window.parameters().choice, 1);

        QRadioButton* today = nullptr;
        for (QRadioButton* button : window.findChildren<QRadioButton*>())
            if (button->text() == "&Today")
                today = button;
        // Today is 31 March, from the clock, so only the last day's row is read.
        today->click();
        QVERIFY(reads.wait());
        QCOMPARE(window.parameters().period, ReportPeriod::today({2026, 3, 31}));
        QCOMPARE(window.rows().rowCount(), 1); // the last day's row
        QCOMPARE(window.windowTitle(), QString("Cash rows 2026-03-31 to 2026-03-31"));
    }

    void exportsTheShownRows() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        ReportWindow window(ws.session(), cashrows::description(), thisMonth());
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QTemporaryDir dir;
        // The chooser replaces the file dialog. The suffix alone decides the name, giving out.csv
        // and out.pdf.
        window.setPathChooser(
            [&dir](const QString& suffix) { return dir.filePath("out." + suffix); });
        for (const QString export_ : {"Export &CSV", "Export P&DF"})
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (button->text() == export_)
                    button->click();
        QVERIFY(
            fileText(dir.filePath("out.csv")).startsWith("Date,Details,Amount In,Amount Out\r\n"));
        // Four CRLFs: the heading line and three rows.
        QCOMPARE(fileText(dir.filePath("out.csv")).count("\r\n"), 4);
        // The PDF is written on a thread of its own.
        QSignalSpy painted(&window, &ReportWindow::painted);
        // The CSV is written before the click returns. The PDF reports through painted(bool) when
        // its thread ends.
        QVERIFY(painted.wait());
        QCOMPARE(painted.first().first().toBool(), true);
        QVERIFY(QFileInfo(dir.filePath("out.pdf")).size() > 1000);

        // A PDF that can not be written is said, naming the file, and nothing is left.
        QVERIFY(window.exportPdf(dir.filePath("missing/out.pdf")));
        QVERIFY(painted.wait());
        QCOMPARE(painted.last().first().toBool(), false);
        QVERIFY(ws.prompter().last().text.contains("missing/out.pdf"));

        // A file that can not be written is said, naming it.
        QVERIFY(!window.exportCsv(dir.filePath("missing/out.csv")));
        QVERIFY(ws.prompter().last().text.contains("missing/out.csv"));
    }

    void aFailedReadIsSaidAndLeavesTheWindowUsable() {
        TestWorkstation ws;
        ws.createShop();
        ReportDescription broken = cashrows::description();
        // The query names a table the shop lacks, so the read fails.
        broken.statement = [](const ReportParameters&) {
            return ReportStatement{"select dat, Detail, inc, out from NoSuchTable", {}};
        };
        ReportWindow window(ws.session(), broken, thisMonth());
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.rows().rowCount(), 0);
        // Exactly one message, and it names the data location.
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY2(ws.prompter().last().text.contains(ws.session().dataLocation().describe()),
                 qPrintable(ws.prompter().last().text));
        // Every button but Stop is enabled again after the failure.
        for (QPushButton* button : window.findChildren<QPushButton*>())
            QVERIFY(button->isEnabled() || button->text() == "&Stop");
        // The empty report prints.
        RecordingReportOutput output;
        window.setOutput(&output);
        window.preview();
        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(output.last().rowCount(), 0);
        // An empty read still prints its totals as 0.00.
        QCOMPARE(output.last().text("Total3"), QString("0.00"));
    }

    // The buttons wait for the read; the headings show meanwhile; a stopped read leaves an
    // empty report that previews and prints.
    void aStoppedReadPrintsAnEmptyReport() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        auto main = openShopScreen(ws);
        ReportWindow* window =
            ReportWindow::open(main->workspace(), ws.session(), endlessRead(), thisMonth());
        // Reading has begun as soon as the window opens.
        QVERIFY(window->reading());
        // While reading, only Stop and Close are enabled.
        QCOMPARE(buttonsEnabled(*window), QSet<QString>({"&Stop", "C&lose"}));
        ReportGrid* grid = window->grid();
        // Headings come from the description, so they show before any row arrives.
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Details"));
        QTest::qWait(200);
        QVERIFY(window->reading());

        QPushButton* stop = nullptr;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == "&Stop")
                stop = button;
        QTest::mouseClick(stop, Qt::LeftButton);
        // Checked right after the click, with no wait, so reading is already false when the click
        // returns.
        QVERIFY(!window->reading());
        QCOMPARE(buttonsEnabled(*window),
                 QSet<QString>({"C&lose", "Export &CSV", "Export P&DF", "Pre&view", "&Print"}));
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Details"));
        RecordingReportOutput output;
        window->setOutput(&output);
        window->preview();
        window->print();
        QCOMPARE(output.calls().size(), 2);
        QCOMPARE(output.last().rowCount(), 0);
        QCOMPARE(output.last().text("Total3"), QString("0.00"));
        // Unlike a failed read, a stopped one shows no message.
        QCOMPARE(ws.prompter().count(), 0);
    }

    // A long PDF is written with its progress, and Stop leaves no file under its name.
    void aLongPdfShowsItsProgressAndStops() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        auto main = openShopScreen(ws);
        ReportWindow* window =
            ReportWindow::open(main->workspace(), ws.session(), generatedRows(20000), thisMonth());
        QTRY_VERIFY(!window->reading());
        // The count is bound into the generated query, so the read holds 20000 rows.
        QCOMPARE(window->rows().rowCount(), 20000);
        QTemporaryDir dir;
        const QString path = dir.filePath("long.pdf");
        QSignalSpy painted(window, &ReportWindow::painted);

        QVERIFY(window->exportPdf(path));
        QVERIFY(window->painting());
        auto* progress = window->findChild<QProgressBar*>();
        QVERIFY(progress->isVisible());
        // The progress maximum counts pages, and it is over 300 for 20000 rows.
        QVERIFY(progress->maximum() > 300); // the pages
        QVERIFY(buttonsEnabled(*window).contains("&Stop"));
        QVERIFY(!buttonsEnabled(*window).contains("Pre&view"));
        window->stop();
        QVERIFY(painted.wait());
        QCOMPARE(painted.last().first().toBool(), false);
        // Neither the named file nor any hidden or partial file is left in the folder.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(buttonsEnabled(*window).contains("Pre&view"));
        QCOMPARE(ws.prompter().count(), 0);

        // Let run, the whole file, its progress up to the last page.
        int lastPage = 0;
        // Keeps the highest page the bar reports.
        connect(progress, &QProgressBar::valueChanged, this,
                [&lastPage](int page) { lastPage = std::max(lastPage, page); });
        QVERIFY(window->exportPdf(path));
        // Up to 120 seconds for the whole file to be written.
        QVERIFY(painted.wait(120000));
        QCOMPARE(painted.last().first().toBool(), true);
        QVERIFY(QFileInfo(path).size() > 10000);
        QVERIFY(lastPage > 0);
    }

    // Closing a window brings back the one it was opened from, whichever was in front since.
    void closingReturnsToTheOpener() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        auto main = openShopScreen(ws);
        QMdiArea* area = main->workspace();
        // The cash window is opened first and becomes the opener of the report.
        main->openWindow(WindowId::CashTransactions, 0);
        QMdiSubWindow* cash = area->activeSubWindow();
        QVERIFY(cash);
        main->openWindow(WindowId::Ledger, 0);
        QMdiSubWindow* ledger = area->activeSubWindow();
        QVERIFY(ledger && ledger != cash);

        // A report opened from the cash window, then the ledger looked at, then the report.
        ReportWindow* report =
            ReportWindow::open(cash->widget(), ws.session(), cashrows::description(), thisMonth());
        QTRY_VERIFY(!report->reading());
        auto* reportFrame = qobject_cast<QMdiSubWindow*>(report->parentWidget());
        area->setActiveSubWindow(ledger);
        // The ledger was in front since, yet closing the report must bring back the cash window.
        area->setActiveSubWindow(reportFrame);
        QTest::keyClick(report, Qt::Key_Escape);
        QTRY_COMPARE(area->activeSubWindow(), cash);

        // A window of the menus opened over the ledger returns to it the same way.
        area->setActiveSubWindow(ledger);
        main->openWindow(WindowId::SaleReports, 0);
        QMdiSubWindow* sales = area->activeSubWindow();
        QVERIFY(sales && sales != ledger);
        area->setActiveSubWindow(cash);
        // The cash window was in front since, yet closing must return to the ledger.
        area->setActiveSubWindow(sales);
        sales->close();
        QTRY_COMPARE(area->activeSubWindow(), ledger);
    }
};

// A full application, since the windows and widgets need one.
QTEST_MAIN(ReportWindowTest)
#include "tst_reportwindow.moc"
