// The daily report window's reads on a shop of a million invoice lines (the data check's shop:
// about two years of a busy counter, 300 invoices a day): the year chart's figures for this
// year, the day's invoice lines (`rptLP`) and last month's items (`rptLP2`), each from its
// parameters to its rows as the report window reads them, and the month's printout laid out.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "ReadBenchShop.h"

#include "base/SystemClock.h"
#include "reports/DailyReports.h"
#include "reports/YearChart.h"

#include <benchmark/benchmark.h>

namespace {

class DailyReportShop : public ReadBenchShop {
public:
    explicit DailyReportShop(const QString& folder)
        : ReadBenchShop(folder, "dailyreport", [](const RawConnection& db, const QDate&) {
              checkshop::fill(db);
              // The lines spread over 130 company numbers, ten of them missing from
              // the list.
              db.exec("update invoice set cmp = 1 + rowid % 130");
          }) {}
};

void readReport(benchmark::State& state, DailyReportShop& shop,
                const ReportDescription& description) {
    const Database db = shop.db();
    long long rows = 0;
    for (auto _ : state) {
        const ReportResult read = description.read(db, description.defaults);
        rows = read.rowCount();
        benchmark::DoNotOptimize(read.totals);
    }
    state.counters["rows"] = double(rows);
}

void registerAll(DailyReportShop& shop) {
    const QDate today = shop.today();
    const QString tag = shop.session().workstationTag();
    auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    add("YearChartFigures", [&shop, today](benchmark::State& state) {
        const YearChart chart(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(chart.figures(today.year()));
    });
    add("DailyReport/Day", [&shop, today, tag](benchmark::State& state) {
        readReport(state, shop, DailyReports::daily(today, tag));
    });
    // Last month, whole: some nine thousand invoices.
    const QDate lastMonth = today.addMonths(-1);
    const ReportPeriod month =
        ReportPeriod::range(QDate(lastMonth.year(), lastMonth.month(), 1),
                            QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth()));
    add("DurationReport/Month", [&shop, month, tag](benchmark::State& state) {
        readReport(state, shop, DailyReports::duration(month, tag));
    });
    // The printout of the month: the read, the heading's invoice range and the pages laid out.
    add("DurationReportPrintout/Month", [&shop, month, tag](benchmark::State& state) {
        const ReportDescription report = DailyReports::duration(month, tag);
        const Database db = shop.db();
        SystemClock clock;
        int pages = 0;
        for (auto _ : state) {
            const ReportResult rows = report.read(db, report.defaults);
            pages = report.document(db, report.defaults, rows, clock).pageCount;
        }
        state.counters["pages"] = pages;
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<DailyReportShop>(argc, argv, registerAll);
}
