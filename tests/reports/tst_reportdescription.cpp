// A report described without a screen: one read gives the rows and totals that the grid, the
// printout and the spreadsheet all take.
#include "CashRowsReport.h"
#include "TestWorkstation.h"

#include "data/SqlError.h"
#include "printing/ReportCsv.h"
#include "printing/ReportDetail.h"
#include "printing/ReportTextMeasure.h"

#include <QTest>

// Each test builds a fresh shop, fills it with the March cash rows from cashrows::march(), and
// checks one consumer of a single ReportResult: the read itself, the printed document, the column
// boxes, the CSV text, or a stopped read.
class ReportDescriptionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a period and a choice, the row count to expect, and the totals of columns 2
    // and 3. Traced from the rows: the sale of 1 March brings 1234567.50 in, the payment of 2
    // March takes 250.25 out, and a row after the 15th brings 0.10 in and takes 0.20 out.
    void readsThePeriodsRowsAndTotals_data() {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // Two ends of the same month: the 15th cuts off the later March row, and the 31st keeps
        // it.
        const QDate today(2026, 3, 15);
        const QDate lastDay(2026, 3, 31);
        QTest::newRow("this month, year included")
            << ReportPeriod::thisMonth(lastDay) << 0 << 3 << 1234567.6 << 250.45;
        // The month so far: the days to come are not promised.
        QTest::newRow("this month ends today")
            << ReportPeriod::thisMonth(today) << 0 << 2 << 1234567.5 << 250.25;
        // 28 February to 2 March gives 1234667.5 in, 100 more than the March sale. So a February
        // row is counted, and the row after the 15th is not.
        QTest::newRow("the end date bounds the rows")
            << ReportPeriod::range({2026, 2, 28}, {2026, 3, 2}) << 0 << 3 << 1234667.5 << 250.25;
        // Choice 1 keeps two rows: 1234567.6 in and 0.2 out. That is the sale and the later row,
        // without the 250.25 payment.
        QTest::newRow("a kind") << ReportPeriod::thisMonth(lastDay) << 1 << 2 << 1234567.6 << 0.2;
        // An empty read still has totals, and they compare as 0.0 rather than being absent.
        QTest::newRow("no rows") << ReportPeriod::today(today) << 0 << 0 << 0.0 << 0.0;
    }
    void readsThePeriodsRowsAndTotals() {
        QFETCH(ReportPeriod, period);
        QFETCH(int, choice);
        QFETCH(int, rows);
        QFETCH(double, in);
        QFETCH(double, out);
        TestWorkstation ws;
        ws.createShop();
        cashrows::fill(ws.db(), cashrows::march());
        ReportParameters parameters;
        parameters.period = period;
        parameters.choice = choice;
        // Only the parameters change between data rows. The description and the filled database
        // are the same for all of them.
        const ReportResult read = cashrows::description().read(ws.db(), parameters);
        QCOMPARE(read.rowCount(), rows);
        QCOMPARE(read.totals[2], in);
        QCOMPARE(read.totals[3], out);
        // The date column has no total, so its slot stays 0.0.
        QCOMPARE(read.totals[0], 0.0);
    }

    void thePrintoutShowsWhatTheGridShows() {
        TestWorkstation ws;
        ws.createShop();
        cashrows::fill(ws.db(), cashrows::march());
        const ReportDescription report = cashrows::description();
        ReportParameters parameters;
        parameters.period = ReportPeriod::thisMonth({2026, 3, 31});
        const ReportResult read = report.read(ws.db(), parameters);
        // The document is built from the read already taken, so any mismatch below lies in layout
        // or formatting, not in the query.
        const ReportDocument document = report.document(ws.db(), parameters, read, ws.clock());

        QCOMPARE(document.text("LbTitle"), QString("Cash rows 2026-03-01 to 2026-03-31"));
        // Controls are numbered from 1 by column. Head2 is column index 1, and Head4 is column
        // index 3.
        QCOMPARE(document.text("Head2"), QString("Details"));
        QCOMPARE(document.text("Head4"), QString("Amount Out"));
        QCOMPARE(document.rowCount(), 3);
        // For each of the 3 rows, the printout's cells must match the grid's text for that row,
        // cell for cell.
        for (int row = 0; row < 3; ++row) {
            QStringList grid;
            for (int column = 0; column < read.columns.size(); ++column)
                grid << read.text(row, column);
            QCOMPARE(document.row(row), grid);
        }
        // A missing amount reads as nothing received, in the grid and on paper alike.
        QCOMPARE(document.row(1), QStringList({"02-03-2026", "Paid to party", "0.00", "250.25"}));
        // Total3 is the total control of column index 2, so it must read the same as
        // read.totalText(2).
        QCOMPARE(document.text("Total3"), read.totalText(2));
        QCOMPARE(document.text("Total3"), QString("1234567.60"));
        QCOMPARE(document.text("Total4"), QString("250.45"));
        // The date column gets no total control at all, not an empty one.
        QVERIFY(!document.has("Total1"));
    }

    void columnsShareThePageInProportion() {
        const QList<ReportColumn> columns = cashrows::description().columns;
        // The boxes are laid out across a 7700-twip width.
        const QList<QRect> boxes = ReportDetail::columnBoxes(columns, 7700);
        // Each box keeps half a gutter inside its share on either side.
        const int inset = ReportTextMeasure::Gutter / 2;
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[0].left(), inset);
        for (int i = 1; i < boxes.size(); ++i)
            QCOMPARE(boxes[i].left(), boxes[i - 1].right() + 1 + 2 * inset);
        QVERIFY(boxes.last().right() + inset < 7700);
        // Integer scaling may lose a few twips at the end, but no more than 4, and it never
        // overruns the width.
        QVERIFY(boxes.last().right() + inset >= 7700 - 4);
        // The second column's box is its 3500 share scaled to the 7700 width, less a half-gutter
        // on each side.
        QCOMPARE(boxes[1].width(), 3500 * 7700 / 7700 - 2 * inset);
        // Totals begin where the third column's box begins, since that is the first totalled
        // column.
        QCOMPARE(ReportDetail::firstTotalLeft(columns, 7700), boxes[2].left());
    }

    void theSpreadsheetTakesNumbersAndDatesAsTheyAre() {
        TestWorkstation ws;
        ws.createShop();
        cashrows::fill(ws.db(), cashrows::march());
        ReportParameters parameters;
        parameters.period = ReportPeriod::range({2026, 3, 1}, {2026, 3, 2});
        const ReportResult read = cashrows::description().read(ws.db(), parameters);
        // Unlike the grid's 01-03-2026, the CSV keeps dates in ISO order and amounts as plain
        // two-decimal numbers. A field holding a comma and quotes is wrapped in quotes with each
        // inner quote doubled, and each line ends in CRLF.
        QCOMPARE(ReportCsv::text(read),
                 QString("Date,Details,Amount In,Amount Out\r\n"
                         "2026-03-01,\"Sale, \"\"cash\"\"\",1234567.50,0.00\r\n"
                         "2026-03-02,Paid to party,0.00,250.25\r\n"));
    }

    void aStoppedReadFails() {
        TestWorkstation ws;
        ws.createShop();
        cashrows::fill(ws.db(), cashrows::march());
        ReportParameters parameters;
        parameters.period = ReportPeriod::thisMonth({2026, 3, 31});
        // The flag is already set before the read starts, so the read must throw SqlError instead
        // of returning partial rows.
        const std::atomic<bool> stop{true};
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 cashrows::description().read(ws.db(), parameters, &stop));
    }
};

// The GUI-less main is enough here, because no widget or font is used.
QTEST_GUILESS_MAIN(ReportDescriptionTest)
#include "tst_reportdescription.moc"
