// The sale report windows' reads on a shop of a million invoice lines (the data check's shop:
// about two years of a busy counter, 300 invoices of five lines a day): "Show List" of the sale
// report for last month alone and with each other filter (its first page and its two totals),
// the first page of the whole list and of the last year, the totals of the whole list, "Report
// 1" for the month, and the invoice report's first page for the month.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "ReadBenchShop.h"

#include "reports/InvoiceReportCommands.h"
#include "reports/SaleReportCommands.h"

#include <benchmark/benchmark.h>

namespace {

// The lines spread over 130 companies, the invoices over five areas.
void fillSaleShop(const RawConnection& db, const QDate&) {
    checkshop::fill(db);
    db.exec("update invoice set cmp = 1 + rowid % 130");
    db.exec("update invpar set Terr = 1 + invno % 5");
}

void add(const char* name, std::function<void(benchmark::State&)> measure) {
    benchmark::RegisterBenchmark(name, std::move(measure))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1);
}

// "Show List": the first page and the two totals over every line the filter lets through.
void showList(benchmark::State& state, Session& session, const SaleReportFilter& filter) {
    const SaleReportCommands commands(session);
    SaleReportRequest request;
    request.filter = filter;
    request.withProfit = true;
    long long rows = 0;
    for (auto _ : state) {
        rows = commands.page(request, 0).rows.size();
        benchmark::DoNotOptimize(commands.totals(filter));
    }
    state.counters["rows"] = double(rows);
}

void firstPage(benchmark::State& state, Session& session, const SaleReportFilter& filter) {
    const SaleReportCommands commands(session);
    SaleReportRequest request;
    request.filter = filter;
    for (auto _ : state)
        benchmark::DoNotOptimize(commands.page(request, 0));
}

void registerAll(ReadBenchShop& shop) {
    Session& session = shop.session();
    const QDate lastMonth = shop.today().addMonths(-1);
    SaleReportFilter month;
    month.dates = SaleReportFilter::Dates{
        QDate(lastMonth.year(), lastMonth.month(), 1),
        QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth())};
    const Database db(session);
    const long long monthFirst = db.value("select min(invno) from invpar where dat>=?",
                                          {month.dates->from.toString(Qt::ISODate)})
                                     .toLongLong();

    add("ShowList/Month",
        [&session, month](benchmark::State& state) { showList(state, session, month); });
    SaleReportFilter invoices = month;
    invoices.invoices = SaleReportFilter::Invoices{monthFirst, monthFirst + 999};
    add("ShowList/Month+Invoices",
        [&session, invoices](benchmark::State& state) { showList(state, session, invoices); });
    SaleReportFilter company = month;
    company.company = 7;
    add("ShowList/Month+Company",
        [&session, company](benchmark::State& state) { showList(state, session, company); });
    SaleReportFilter area = month;
    area.area = 2;
    add("ShowList/Month+Area",
        [&session, area](benchmark::State& state) { showList(state, session, area); });
    SaleReportFilter customer = month;
    customer.customer = 5;
    add("ShowList/Month+Customer",
        [&session, customer](benchmark::State& state) { showList(state, session, customer); });
    SaleReportFilter item = month;
    // An item sold on the month's first invoice.
    item.itemCode =
        db.value("select Itemcode from invoice where invno=? order by Nbr", {monthFirst})
            .toString();
    add("ShowList/Month+Item",
        [&session, item](benchmark::State& state) { showList(state, session, item); });

    add("FirstPage/Unfiltered",
        [&session](benchmark::State& state) { firstPage(state, session, SaleReportFilter()); });
    SaleReportFilter year;
    year.dates = SaleReportFilter::Dates{shop.today().addYears(-1).addDays(1), shop.today()};
    add("FirstPage/Year",
        [&session, year](benchmark::State& state) { firstPage(state, session, year); });
    add("Totals/Unfiltered", [&session](benchmark::State& state) {
        const SaleReportCommands commands(session);
        for (auto _ : state)
            benchmark::DoNotOptimize(commands.totals(SaleReportFilter()));
    });
    add("Report1/Month", [&session, month](benchmark::State& state) {
        SaleReportRequest request;
        request.filter = month;
        request.withProfit = true;
        const ReportDescription report = SaleReportCommands(session).firstReport(request);
        const Database db(session);
        long long rows = 0;
        for (auto _ : state)
            rows = report.read(db, report.defaults).rowCount();
        state.counters["rows"] = double(rows);
    });
    add("InvoiceReport/Month", [&session, month](benchmark::State& state) {
        const InvoiceReportCommands commands(session);
        for (auto _ : state)
            benchmark::DoNotOptimize(commands.page(month, 0));
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<ReadBenchShop>(argc, argv, registerAll, "salereport", fillSaleShop);
}
