// The daily report's year chart and the year report: a year's months from the year report's
// rows and the expenses, and every year's months with their totals.
#include "TestWorkstation.h"

#include "reports/YearChart.h"
#include "reports/YearReports.h"

#include <QTest>

namespace {

// 2025 and 2026 in the year report, March 2026 held twice, a row whose closed profit is
// empty; expenses of 2026 (one in the evening of its last day), of 2025 and of 2027.
void fillYears(const Database& db) {
    // March 2026 has two rows (2000/200 and 100/10), and December's cprofit is null. The `Exp`
    // column (40, 60, 0, 0) does not match the exp table's sums, so each check shows which of the
    // two a figure comes from.
    db.run("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, Exp) values"
           " (2025, 12, 900, 90, 0, 0, 1000, 200, 10),"
           " (2026, 1, 1000, 100, 500, 50, 1000, 200, 40),"
           " (2026, 3, 2000, 200, 0, 0, 1200, 300, 60),"
           " (2026, 3, 100, 10, 0, 0, 0, 0, 0),"
           " (2026, 12, 300, 30, 0, null, 1500, 100, 0)");
    // Expenses 5 and 6 fall in the years either side of 2026, so a figure of 999 in 2026 would
    // show a leak across years. Expense 4 carries a time on December 31 and still has to count for
    // that day.
    db.run("insert into exp (SNo, dat, Amount) values"
           " (1, '2026-01-05', 15), (2, '2026-01-20', 25), (3, '2026-02-10', 80.5),"
           " (4, '2026-12-31 20:15:00', 12), (5, '2025-12-31', 999), (6, '2027-01-01', 999)");
}

} // namespace

class YearChartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aYearsMonthsFromTheYearReportAndTheExpenses() {
        TestWorkstation ws;
        ws.createShop();
        fillYears(ws.db());
        // From the rows above: January's profit is Profit plus cprofit, 100+50=150. March adds its
        // two rows, 200+10=210. December's null cprofit adds nothing, giving 30.
        const YearChartFigures figures = YearChart(ws.session()).figures(2026);
        QCOMPARE(figures.year, 2026);
        const std::array<double, 12> profit{150, 0, 210, 0, 0, 0, 0, 0, 0, 0, 0, 30};
        // January is 15+25=40 and February 80.5, though February has no report row. December's 12
        // comes from the evening expense, not from the row's `Exp` of 0.
        const std::array<double, 12> expenses{40, 80.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12};
        QCOMPARE(figures.profit, profit);
        QCOMPARE(figures.expenses, expenses);
        // Net is profit less expenses: January 150-40=110, and February 0-80.5=-80.5.
        QCOMPARE(figures.net(0), 110.0);
        QCOMPARE(figures.net(1), -80.5);
        // Figures show as whole numbers, so -80.5 is drawn as -81.
        QCOMPARE(YearChart::figureText(figures.net(1)), QString("-81"));
        QCOMPARE(YearChart::figureText(figures.net(2)), QString("210"));
    }

    void aYearWithoutItsRowsHasOnlyItsExpenses() {
        TestWorkstation ws;
        ws.createShop();
        fillYears(ws.db());
        // 2027 has no YearRep rows, only expense 6, dated January 1.
        const YearChartFigures figures = YearChart(ws.session()).figures(2027);
        for (int month = 0; month < YearChartFigures::Months; ++month) {
            QCOMPARE(figures.profit[month], 0.0);
            // With no profit, every month's net is just its expenses negated.
            QCOMPARE(figures.net(month), -figures.expenses[month]);
        }
        QCOMPARE(figures.expenses[0], 999.0);
    }

    // The chart and the report show one net profit for every month of the report, a month
    // held twice included.
    void theChartAndTheReportAgree() {
        TestWorkstation ws;
        ws.createShop();
        fillYears(ws.db());
        const ReportDescription report = YearReports::description();
        // `report.defaults` reads every year and month, one result row per YearRep row, so March
        // 2026 appears twice.
        const ReportResult rows = report.read(ws.db(), report.defaults);
        for (int year : {2025, 2026}) {
            const YearChartFigures figures = YearChart(ws.session()).figures(year);
            std::array<double, 12> reported{};
            // Column 4 is the net profit (110.00 for January in the document below). The += adds
            // March's two rows together before comparing.
            for (long long row = 0; row < rows.rowCount(); ++row)
                if (rows.value(row, 0).toInt() == year)
                    reported[rows.value(row, 1).toInt() - 1] += rows.value(row, 4).toDouble();
            // Months with neither a row nor a profit are skipped. February 2026 has 80.5 of
            // expenses but no row, so the chart's -80.5 has nothing in the report to match.
            for (int month = 0; month < YearChartFigures::Months; ++month)
                if (reported[month] != 0 || figures.profit[month] != 0)
                    QCOMPARE(figures.net(month), reported[month]);
        }
    }

    void theYearsListedAndTheYearDrawn() {
        TestWorkstation ws;
        ws.createShop();
        fillYears(ws.db());
        // The clock is set in 2027, a year that has expenses but no YearRep row.
        ws.clock().set(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
        YearChart chart(ws.session());
        // Years come from the year report's rows, so 2027, which has only an expense, is not
        // listed.
        QCOMPARE(chart.years(), QList<int>({2025, 2026}));
        QCOMPARE(YearChart::monthNames().first(), QString("Jan"));
        QCOMPARE(YearChart::monthNames().size(), 12);
        // The first drawing shows this year, whatever the list holds; later ones the chosen.
        QCOMPARE(chart.yearOnActivation(2026), 2027);
        QCOMPARE(chart.yearOnActivation(2025), 2025);
        // With no choice, the activation falls back to the clock's year.
        QCOMPARE(chart.yearOnActivation(std::nullopt), 2027);
        YearChart chosenFirst(ws.session());
        // A year chosen before the first activation is kept by that activation instead of the
        // clock's year.
        QCOMPARE(chosenFirst.yearOnChoice(2025), 2025);
        QCOMPARE(chosenFirst.yearOnActivation(2025), 2025);
    }

    // Starts from an empty YearRep and one April expense, with the clock in April 2026.
    void openingRefreshesTheMonthButNotOnOldData() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
        const Database db = ws.db();
        db.run("insert into exp (SNo, dat, Amount) values (1, '2026-04-02', 30)");
        ws.session().setOldDataMode(true);
        YearChart(ws.session()).refreshMonth();
        // In old data mode the refresh writes no YearRep row at all.
        QCOMPARE(db.value("select count(*) from YearRep").toInt(), 0);
        ws.session().setOldDataMode(false);
        YearChart(ws.session()).refreshMonth();
        // In normal mode the refresh creates the current month's row and fills its `Exp` from the
        // day's expenses. No prompt is raised along the way.
        QCOMPARE(db.value("select Exp from YearRep where Yr=2026 and mont=4").toDouble(), 30.0);
        QCOMPARE(ws.prompter().count(), 0);
    }

    void theYearReportGroupsTheMonthsByYear() {
        TestWorkstation ws;
        ws.createShop();
        fillYears(ws.db());
        const ReportDescription report = YearReports::description();
        const ReportResult rows = report.read(ws.db(), report.defaults);
        // One row per YearRep row, both March rows included.
        QCOMPARE(rows.rowCount(), 5);
        const ReportDocument document = report.document(ws.db(), report.defaults, rows, ws.clock());
        QCOMPARE(document.name, QString("YearReport"));
        QCOMPARE(document.text("LbTitle"), QString("Year Report"));
        // January 2026: its live and closed sale and profit, less the month's expenses.
        QCOMPARE(document.row(1), QStringList({"2026", "1", "1500.00", "150.00", "110.00",
                                               "1000.00", "200.00", "800.00", "40.00"}));
        // December: the empty closed profit counts as nothing; the month's expenses are its
        // days' expenses, not the row's stale `Exp`.
        QCOMPARE(document.row(4), QStringList({"2026", "12", "300.00", "30.00", "18.00", "1500.00",
                                               "100.00", "1400.00", "12.00"}));
        // One year header per year that has rows, in ascending order.
        const QList<ReportItem> years = document.of("TxtYear");
        QCOMPARE(years.size(), 2);
        QCOMPARE(years[0].text, QString("2025"));
        QCOMPARE(years[1].text, QString("2026"));
        const QList<ReportItem> yearSales = document.of("YearTotalSal");
        QCOMPARE(yearSales.size(), 2);
        QCOMPARE(yearSales[0].text, QString("900.00"));
        // Sales include the closed sale. 2026 gives 1500+2000+100+300=3900.
        QCOMPARE(yearSales[1].text, QString("3900.00"));
        // 40 for January plus 12 for December, and 0 for each March row. February's 80.5 is absent
        // because February has no row.
        QCOMPARE(document.of("YearTotalExp")[1].text, QString("52.00"));
        QCOMPARE(document.text("LbYearTotal"), QString("Year  Total :"));
        QCOMPARE(document.text("LbGrantTotal"), QString("Grant Total :"));
        // Grand sales 900+3900=4800.
        QCOMPARE(document.text("Total3"), QString("4800.00"));
        // The sum of the nets. December 2025 is 90-999=-909, then 110, 200, 10 and 18 for 2026,
        // giving -571.
        QCOMPARE(document.text("Total5"), QString("-571.00"));
        QVERIFY(!document.has("Total6"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(YearChartTest)
#include "tst_yearchart.moc"
