// The daily sale summary and the daily invoicing record on a shop of a million invoice lines
// (the data check's shop: two years of 300 invoices a day, five lines each), with goods back
// on every twentieth invoice: each read as its window reads it; and the summary's window from
// the command to its rows painted, beside its floor, the same invoice lines read back to back
// by one plain statement.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "printing/ReportPeriod.h"
#include "reports/CustomerDay.h"
#include "reports/DailySaleSummary.h"
#include "reports/InvoiceRecord.h"
#include "reports/windows/DailySaleSummaryWindow.h"
#include "widgets/PeriodChooser.h"

#include <QEventLoop>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

class SaleShop : public ReadBenchShop {
public:
    explicit SaleShop(const QString& folder)
        : ReadBenchShop(folder, "dailysale", [](const RawConnection& db, const QDate&) {
              checkshop::fill(db);
              db.exec("update invoice set Ret=1, BonRet=0 where invno % 20 = 0 and Nbr = 1");
          }) {}
    // A customer who bought today.
    long long todaysBuyer() const {
        return db()
            .value("select Accno from invpar where dat=? and Accno>3 limit 1",
                   {today().toString(Qt::ISODate)})
            .toLongLong();
    }
};

void summary(benchmark::State& state, SaleShop& shop, const ReportPeriod& period) {
    const DailySaleSummary reader(shop.session());
    long long rows = 0;
    for (auto _ : state) {
        const DailySaleView view = reader.read(period);
        rows = view.sales.rows.size() + view.returns.rows.size();
        benchmark::DoNotOptimize(view.figures.sale);
    }
    state.counters["rows"] = double(rows);
}

// What the shop keeper waits for: the window made, its read behind it, the rows shown and
// the sale grid painted.
void summaryWindow(benchmark::State& state, SaleShop& shop, const ReportPeriod& period) {
    long long rows = 0;
    for (auto _ : state) {
        DailySaleSummaryWindow window(shop.session());
        window.resize(1300, 700);
        window.show();
        QEventLoop loop;
        QObject::connect(&window, &DailySaleSummaryWindow::readDone, &loop, &QEventLoop::quit);
        // The window opens on today; the duration chosen is read in its place.
        window.findChild<PeriodChooser*>()->setPeriod(period);
        window.showSummary();
        loop.exec();
        benchmark::DoNotOptimize(window.salesGrid()->viewport()->grab());
        rows = window.salesGrid()->rowCount() + window.returnsGrid()->rowCount();
    }
    state.counters["rows"] = double(rows);
}

// The floor: the period's invoice lines, the columns the summary sums, stepped through by one
// plain statement with nothing made of them.
void summaryFloor(benchmark::State& state, SaleShop& shop, const ReportPeriod& period) {
    const Database db(shop.session());
    long long lines = 0;
    for (auto _ : state) {
        lines = 0;
        QStringList columns;
        db.eachRow("select invpar.invno, invpar.Name, invpar.dat, Qty, Ret, Bonus, BonRet, "
                   "TradePrice, Disc, Stax, per, invoice.net, invoice.profit from invpar, invoice "
                   "where invpar.invno=invoice.invno and invpar.dat>=? and invpar.dat<?",
                   {period.fromText(), period.endText()}, columns,
                   [&lines](const QVariantList&) { ++lines; });
    }
    state.counters["lines"] = double(lines);
}

void registerAll(SaleShop& shop) {
    auto add = [](const QString& name, auto&& measure) {
        benchmark::RegisterBenchmark(name.toStdString().c_str(), measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    const QDate today = shop.today();
    const QList<std::pair<QString, ReportPeriod>> periods{
        {"Today", ReportPeriod::today(today)},
        // Last month, whole: this month has only the days up to today.
        {"Month", ReportPeriod::thisMonth(today.addMonths(-1))},
        {"Year", ReportPeriod::range(today.addYears(-1).addDays(1), today)}};
    for (const auto& [span, period] : periods) {
        add("DailySaleSummary/" + span,
            [&shop, period](benchmark::State& state) { summary(state, shop, period); });
        add("DailySaleWindow/" + span,
            [&shop, period](benchmark::State& state) { summaryWindow(state, shop, period); });
        add("DailySaleWindow/" + span + "Floor",
            [&shop, period](benchmark::State& state) { summaryFloor(state, shop, period); });
    }
    add("DailySaleFigures/Month", [&shop, today](benchmark::State& state) {
        const Database db(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(
                DailySaleSummary::figures(db, ReportPeriod::thisMonth(today.addMonths(-1))).sale);
    });
    add("InvoiceRecordBuyers", [&shop, today](benchmark::State& state) {
        const InvoiceRecord record(shop.session());
        for (auto _ : state) {
            benchmark::DoNotOptimize(record.buyers(today).rows.size());
            benchmark::DoNotOptimize(record.dayTotal(today));
        }
    });
    add("InvoiceRecordOpenBalances", [&shop, today](benchmark::State& state) {
        const InvoiceRecord record(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(record.openBalanceList(today)->rows.size());
    });
    const long long buyer = shop.todaysBuyer();
    add("CustomerDay", [&shop, today, buyer](benchmark::State& state) {
        const Database db(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(CustomerDay::read(db, buyer, today)->todaysBill());
    });
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv, BenchStart::App::Widgets);
    if (!start.flagsUnderstood())
        return 1;
    SaleShop shop(start.folder());
    registerAll(shop);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
