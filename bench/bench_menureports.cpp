// The "&Report" menu's stock and account reports on the data check's shop (50 thousand items
// over 130 companies, a million invoice lines, 20 thousand customers): each report's read as
// its window reads it, the stock summary set out in memory with it; the year report with its
// month's refresh; and the printout of the longest list, laid out on its pages.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "ReadBenchShop.h"

#include "books/YearReport.h"
#include "reports/AccountListReports.h"
#include "reports/ShortListReport.h"
#include "reports/StockReports.h"
#include "reports/StockSummaryReport.h"
#include "reports/YearReports.h"

#include <benchmark/benchmark.h>

namespace {

// The day start's copy of the stock, and closings to list.
void fillMenuShop(const RawConnection& db, const QDate&) {
    checkshop::fill(db);
    db.exec("update stock set MinQty = rowid % 40");
    db.exec("insert into YesterDay (itemcode, itemname, stock, retail, stp, perpr, stax, disc,"
            " tradeprice, cmp) select Itemcode, itemname, Stock, Retail, stp, perpr, stax, Disc,"
            " TradePrice, cmp from stock");
    for (int sno = 1; sno <= 12; ++sno)
        db.exec(QString("insert into Closing (sno, DatStart, DatEnd, Days, Invoices) values "
                        "(%1, '2020-01-01', '2020-06-30', 181, %2)")
                    .arg(sno)
                    .arg(sno % 4));
}

void add(const char* name, std::function<void(benchmark::State&)> measure) {
    benchmark::RegisterBenchmark(name, std::move(measure))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1);
}

void addRead(const char* name, Session& session, ReportDescription report) {
    add(name, [&session, report](benchmark::State& state) {
        const Database db(session);
        long long rows = 0;
        for (auto _ : state)
            rows = report.read(db, report.defaults).rowCount();
        state.counters["rows"] = double(rows);
    });
}

void registerAll(ReadBenchShop& shop) {
    Session& session = shop.session();
    ReportDescription company = StockReports::companyStock();
    company.defaults.code = 7LL;
    addRead("CompanyWise", session, company);
    addRead("AreaCustomers", session, AccountListReports::areaCustomers());
    addRead("CompanyList", session, StockReports::companyList());
    addRead("ShortListed", session, ShortListReport::description());
    addRead("StockAmounts", session, StockReports::stockAmount(false));
    addRead("StockAmountsThermal", session, StockReports::stockAmount(true));
    addRead("TotalStock", session, StockReports::totalStock());
    addRead("StockSummary/All", session, StockSummaryReport::description(false));
    addRead("StockSummary/Present", session, StockSummaryReport::description(true));
    addRead("StockBeforeToday", session, StockReports::stockBeforeToday());
    addRead("ClosingReport", session, AccountListReports::closings());
    addRead("PartyAccounts", session, AccountListReports::partyAccounts());
    add("YearReport", [&session](benchmark::State& state) {
        const ReportDescription report = YearReports::description();
        const Database db(session);
        for (auto _ : state) {
            YearReport(session).updateYearReportMonth();
            benchmark::DoNotOptimize(report.read(db, report.defaults).rowCount());
        }
    });
    add("Printout/TotalStock", [&session, &shop](benchmark::State& state) {
        const ReportDescription report = StockReports::totalStock();
        const Database db(session);
        const ReportResult rows = report.read(db, report.defaults);
        int pages = 0;
        for (auto _ : state)
            pages = report.document(db, report.defaults, rows, shop.shopClock()).pageCount;
        state.counters["pages"] = pages;
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<ReadBenchShop>(argc, argv, registerAll, "menureports", fillMenuShop);
}
