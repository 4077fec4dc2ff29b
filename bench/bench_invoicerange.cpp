// The invoice-range reports of the daily report on a shop of a million invoice lines (the data
// check's shop: 200 thousand invoices, 300 a day, 3000 customers in five areas): a month's
// invoices (the last 9000 numbers) of the area that holds the counter sales, as "Show Report"
// reads them and as "Print Report" reads and lays them out.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "reports/InvoiceRangeHeading.h"
#include "reports/InvoiceRangeReports.h"
#include "reports/PagedPrintout.h"
#include "reports/PostingSummaryPrintout.h"
#include "reports/PrsPrintout.h"
#include "reports/StockInvoiceSummaryPrintout.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Areas = 5;
constexpr long long MonthOfInvoices = 9000;

class RangeShop : public ReadBenchShop {
public:
    explicit RangeShop(const QString& folder)
        : ReadBenchShop(folder, "invoicerange", [](const RawConnection& db, const QDate&) {
              checkshop::fill(db);
              db.exec(QString("update customer set Terr = 1 + accno % %1").arg(Areas));
              for (int area = 1; area <= Areas; ++area)
                  db.exec(QString("insert into Terr (sno, Area) values (%1, 'AREA %1')").arg(area));
          }) {
        const long long last = db().value("select max(invno) from invpar").toLongLong();
        // The counter sales' account 1 is in area 2: two thirds of the month's invoices.
        month = {last - MonthOfInvoices + 1, last, 2};
    }

    InvoiceRange month;
};

void show(benchmark::State& state, RangeShop& shop, const ReportDescription& report) {
    const Database db = shop.db();
    long long rows = 0;
    for (auto _ : state) {
        const ReportResult read = report.read(db, report.defaults);
        rows = read.rowCount();
        benchmark::DoNotOptimize(read.totals);
    }
    state.counters["rows"] = double(rows);
}

template <typename Printout> void print(benchmark::State& state, RangeShop& shop, int height) {
    const Database db = shop.db();
    long long rows = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto read = Printout::read(db, shop.month);
        const PageText page =
            Printout::write(InvoiceRangeHeading::read(db, shop.month), read, height);
        rows = read.size();
        pages = page.pageCount();
        benchmark::DoNotOptimize(page.lines.size());
    }
    state.counters["rows"] = double(rows);
    state.counters["pages"] = double(pages);
}

void registerAll(RangeShop& shop) {
    auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    const QDate today = shop.today();
    add("ShowPrs", [&shop, today](benchmark::State& state) {
        show(state, shop, InvoiceRangeReports::prs(shop.month, today));
    });
    add("ShowPosting", [&shop, today](benchmark::State& state) {
        show(state, shop, InvoiceRangeReports::posting(shop.month, today));
    });
    add("PrintPrs", [&shop](benchmark::State& state) {
        print<PrsPrintout>(state, shop, PrsPrintout::pageHeight(shop.db()));
    });
    add("PrintPosting", [&shop](benchmark::State& state) {
        print<PostingSummaryPrintout>(state, shop, PagedPrintout::PaperTwips);
    });
    add("PrintStockInvoiceSummary", [&shop](benchmark::State& state) {
        print<StockInvoiceSummaryPrintout>(state, shop, PagedPrintout::PaperTwips);
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<RangeShop>(argc, argv, registerAll);
}
