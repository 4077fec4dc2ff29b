// The statements window on a shop of a million invoice lines (the data check's shop: two years
// of 300 invoices a day, five lines each), with every seventh invoice not fully paid and each
// account invoice an entry of its customer's account; customer 4 buys on every thirtieth
// invoice, so his account holds some 6700 entries over two years. Each read as the window reads
// it: the figures of a duration, the bills list, and a customer's summary and printed statement
// over his whole history.
#include "BenchShop.h"
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"

#include "printing/ReportPeriod.h"
#include "reports/AccountSummary.h"
#include "reports/PendingBillList.h"
#include "reports/Statements.h"

#include <benchmark/benchmark.h>

namespace {

// The fill moves each invoice whose number is a multiple of 30 to this account, which gives it the
// longest entry list for the summary and the statement.
constexpr long long HeavyCustomer = 4;

// Owns the clock, the prompter and the session built on them; they are declared in that order, so
// the clock and the prompter are built before the session and destroyed after it.
class StatementsBenchShop {
public:
    explicit StatementsBenchShop(const QString& folder)
        : workstation(
              std::make_unique<Session>("BENCH", HomeFolders::resolve(folder), clock, prompter)) {
        // Fills the file at this path with the data check's shop and the changes below.
        const QString path = folder + "/statements.db";
        BenchShop::makeFilled(*workstation, path, [](const RawConnection& db) {
            checkshop::fill(db);
            // Lowers Rec by one on each invoice whose number is a multiple of 7.
            db.exec("update invpar set Rec=Rec-1 where invno % 7 = 0");
            db.exec("update invpar set Accno=4 where invno % 30 = 0");
            // One AccDet entry for each invoice of an account above 3. Nbr counts 1, 2, … per
            // account in invoice order, and Bal is the running sum of BillTot: bills of 100 and
            // then 50 give balances of 100 and 150.
            db.exec("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, "
                    "invno) select Accno, row_number() over (partition by Accno order by invno), "
                    "dat, 'Invoice', BillTot, 0, 0, sum(BillTot) over (partition by Accno order "
                    "by invno), invno from invpar where Accno>3");
        });
        ::sync();
        // Opened only after the fill is written; if it fails to open, the run stops.
        const auto opened = DataFile::open(*workstation, path);
        if (!opened.ok)
            qFatal("%s", qPrintable(opened.error));
    }
    // Closes the data file while the session still exists.
    ~StatementsBenchShop() { DataFile::close(*workstation); }

    Session& session() { return *workstation; }
    QDate today() const { return clock.today(); }

private:
    SystemClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<Session> workstation;
};

void registerAll(StatementsBenchShop& shop) {
    auto add = [](const QString& name, auto&& measure) {
        benchmark::RegisterBenchmark(name.toStdString().c_str(), measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    const QDate today = shop.today();
    // Last month, whole: this month has only the days up to today.
    const ReportPeriod month = ReportPeriod::thisMonth(today.addMonths(-1));
    // From the day after the same date a year ago through today, which makes one year including
    // today.
    const ReportPeriod year = ReportPeriod::range(today.addYears(-1).addDays(1), today);
    // Three years back reaches past all the data, so the summary and the statement cover the
    // customer's whole history.
    const ReportPeriod history = ReportPeriod::range(today.addYears(-3), today);

    add("StatementsFigures/Today", [&shop, today](benchmark::State& state) {
        const Database db(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(Statements::figures(db, ReportPeriod::today(today)).sale);
    });
    add("StatementsFigures/Month", [&shop, month](benchmark::State& state) {
        const Database db(shop.session());
        for (auto _ : state)
            benchmark::DoNotOptimize(Statements::figures(db, month).sale);
    });
    add("SaleReport/Month", [&shop, month](benchmark::State& state) {
        const Database db(shop.session());
        // The description is built once, so only its read is timed.
        const ReportDescription report = Statements::report(Statements::Report::SaleReport, month);
        long long rows = 0;
        for (auto _ : state)
            rows = report.read(db, report.defaults).rowCount();
        state.counters["rows"] = double(rows);
    });
    // Registers "PendingBills/Month" and "PendingBills/Year", each lambda with its own copy of the
    // period.
    const QList<std::pair<QString, ReportPeriod>> billPeriods{{"Month", month}, {"Year", year}};
    for (const auto& [span, period] : billPeriods)
        add("PendingBills/" + span, [&shop, period](benchmark::State& state) {
            const Database db(shop.session());
            long long rows = 0;
            for (auto _ : state)
                rows = PendingBillList::read(db, PendingBillList::Range::Pending, period).size();
            state.counters["rows"] = double(rows);
        });
    add("AccountSummary/History", [&shop, history](benchmark::State& state) {
        const Database db(shop.session());
        // Each iteration reads the entries and also works out the opening balance at the start of
        // the history, so the time covers both queries.
        const ReportDescription entries = AccountSummary::entries(HeavyCustomer, history);
        long long rows = 0;
        for (auto _ : state) {
            rows = entries.read(db, entries.defaults).rowCount();
            benchmark::DoNotOptimize(
                AccountSummary::openingBalance(db, HeavyCustomer, history.from));
        }
        state.counters["rows"] = double(rows);
    });
    add("AccountStatement/History", [&shop, history](benchmark::State& state) {
        const Database db(shop.session());
        // Each iteration reads the entries and lays them out on pages with the session's clock;
        // the counter keeps the last page count.
        const ReportDescription statement =
            AccountSummary::statement({HeavyCustomer, "CUSTOMER 4", "LAHORE MAIN ROAD"}, history);
        int pages = 0;
        for (auto _ : state) {
            const ReportResult rows = statement.read(db, statement.defaults);
            pages =
                statement.document(db, statement.defaults, rows, shop.session().clock()).pageCount;
        }
        state.counters["pages"] = double(pages);
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<StatementsBenchShop>(argc, argv, registerAll);
}
