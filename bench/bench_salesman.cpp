// The salesman sale report on a shop of a million invoice lines (the data check's shop: 200
// thousand invoices, 300 a day, 3000 customers, 50 thousand items of 120 companies), its
// invoices written by five salesmen in turn, its customers in five areas, its items in groups
// "A" to "Z": one salesman's month (the last 30 days) alone and with one filter more, as the
// report window reads it and as its printout lays it out.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "reports/SalesmanReport.h"

#include <benchmark/benchmark.h>

namespace {

// Customers are spread over this many areas by accno % 5, and one Terr row is inserted for each,
// so the area filter's entry 2 matches about a fifth of the customers.
constexpr int SalesmanAreas = 5;
// Invoices take Sid = 1 + invno % 5, so salesman 1 owns each invoice whose number is a multiple of
// 5: invoice 10 gives 1 + 0 = 1, and invoice 11 gives 2.
constexpr int SalesmanCount = 5;

// Fills the shop once through the base class, then keeps the salesman's month filter and the
// highest invoice number for the registrations to copy.
class SalesmanBenchShop : public ReadBenchShop {
public:
    explicit SalesmanBenchShop(const QString& folder)
        : ReadBenchShop(folder, "salesman", [](const RawConnection& db, const QDate&) {
              checkshop::fill(db);
              db.exec(QString("update invpar set Sid = 1 + invno % %1").arg(SalesmanCount));
              db.exec(QString("update customer set Terr = 1 + accno % %1").arg(SalesmanAreas));
              // Groups run from char(65) 'A' to char(90) 'Z' by rowid % 26, so rowid 1 gets 'B'
              // and rowid 26 gets 'A'.
              db.exec("update stock set Grop = char(65 + rowid % 26)");
              for (int area = 1; area <= SalesmanAreas; ++area)
                  db.exec(QString("insert into Terr (sno, Area) values (%1, 'AREA %1')").arg(area));
              // Only salesman 1 gets a Salesman row, and its name is the one the month filter
              // carries.
              db.exec("insert into Salesman (SID, Name, Address) values (1, 'ASLAM', 'GULBERG')");
          }) {
        month.salesman = 1;
        month.salesmanName = "ASLAM";
        // Today and the 29 days before it make 30 days in all.
        month.dates = ReportPeriod::range(today().addDays(-29), today());
        // Read after the fill, so it is the top of the numbers that the invoices filter counts
        // back from.
        last = db().value("select max(invno) from invpar").toLongLong();
    }

    SalesmanFilters month;
    long long last = 0;
};

// The description is built once, outside the loop, so each iteration times only the read of the
// rows and their totals; the counter keeps the last read's row count.
void showSalesman(benchmark::State& state, SalesmanBenchShop& shop,
                  const SalesmanFilters& filters) {
    const Database db = shop.db();
    const ReportDescription report = SalesmanReport::description(filters);
    long long rows = 0;
    for (auto _ : state) {
        const ReportResult read = report.read(db, report.defaults);
        rows = read.rowCount();
        benchmark::DoNotOptimize(read.totals);
    }
    state.counters["rows"] = double(rows);
}

// Each iteration both reads and lays out the printout, so the time covers both steps; the counter
// keeps the last layout's page count.
void printSalesman(benchmark::State& state, SalesmanBenchShop& shop,
                   const SalesmanFilters& filters) {
    const Database db = shop.db();
    const ReportDescription report = SalesmanReport::description(filters);
    int pages = 0;
    for (auto _ : state) {
        const ReportResult read = report.read(db, report.defaults);
        const ReportDocument document =
            report.document(db, report.defaults, read, shop.shopClock());
        pages = document.pageCount;
        benchmark::DoNotOptimize(document.items.size());
    }
    state.counters["pages"] = double(pages);
}

// Each filter is copied into its lambda so it outlives this function, while the shop is held by
// reference and must live until the benchmarks have run.
void registerSalesman(SalesmanBenchShop& shop) {
    auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    const SalesmanFilters month = shop.month;
    SalesmanFilters area = month;
    area.area = SalesmanListEntry{2, "2      AREA 2"};
    SalesmanFilters company = month;
    company.company = SalesmanListEntry{7, "7      COMPANY 7"};
    SalesmanFilters groups = month;
    // Groups from "C" to "H", on top of the month.
    groups.groups = SalesmanFilters::Letters{"C", "H"};
    SalesmanFilters invoices = month;
    // The 4500 highest invoice numbers, ending at the last one; about a fifth of them are salesman
    // 1's.
    invoices.invoices = SalesmanFilters::Numbers{shop.last - 4499, shop.last};
    // No dates at all, so this covers every invoice salesman 1 ever wrote.
    SalesmanFilters all;
    all.salesman = 1;

    add("ShowMonth", [&shop, month](benchmark::State& state) { showSalesman(state, shop, month); });
    add("ShowMonthArea",
        [&shop, area](benchmark::State& state) { showSalesman(state, shop, area); });
    add("ShowMonthCompany",
        [&shop, company](benchmark::State& state) { showSalesman(state, shop, company); });
    add("ShowMonthGroups",
        [&shop, groups](benchmark::State& state) { showSalesman(state, shop, groups); });
    add("ShowMonthInvoices",
        [&shop, invoices](benchmark::State& state) { showSalesman(state, shop, invoices); });
    add("ShowAllOfHis", [&shop, all](benchmark::State& state) { showSalesman(state, shop, all); });
    add("PrintMonth",
        [&shop, month](benchmark::State& state) { printSalesman(state, shop, month); });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<SalesmanBenchShop>(argc, argv, registerSalesman);
}
