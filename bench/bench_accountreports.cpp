// The account reports from parameters to rows, on a shop of a million invoice lines and a
// million cash-book rows (about three years of a busy counter): each report read for a month
// and for a year, as the report window reads it.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "PostingFills.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "accounts/CashTransactions.h"
#include "accounts/Ledger.h"
#include "printing/ReportDescription.h"

#include <benchmark/benchmark.h>

namespace {

// At 1000 rows a day, the cash book spans 1000 days.
constexpr long long CashRows = 1000000;
constexpr int CashRowsPerDay = 1000;

class AccountsShop : public ReadBenchShop {
public:
    // The fill lambda builds the shop's data: the data check's shop, then account 4's share, then
    // the cash book.
    explicit AccountsShop(const QString& folder)
        : ReadBenchShop(folder, "accounts", [](const RawConnection& db, const QDate& today) {
              checkshop::fill(db);
              // A wholesale customer: account 4 takes a tenth of the account sales,
              // some 6700 invoices (33 thousand lines) over the two years.
              db.exec("update invpar set Accno=4 where invno % 30 = 0");
              // The cash rows of the same invoices move to account 4 too, so that account's sales
              // and cash paid belong together.
              db.exec("update Cash set Accno=4 where invno % 30 = 0");
              // cashBook returns a fill that is applied to the same connection.
              PostingFills::cashBook(CashRows, today, CashRowsPerDay)(db);
          }) {}
};

// The calendar month holding today, as ReportPeriod::thisMonth defines it.
ReportPeriod monthOf(const QDate& today) {
    return ReportPeriod::thisMonth(today);
}

ReportPeriod yearOf(const QDate& today) {
    // Starting a year back plus one day gives a span of exactly one year of days, today included.
    return ReportPeriod::range(today.addYears(-1).addDays(1), today);
}

// Only description.read is timed; the rows counter keeps the last run's count, and DoNotOptimize
// keeps the totals from being dropped.
void readReport(benchmark::State& state, AccountsShop& shop, ReportDescription description,
                ReportParameters parameters) {
    const Database db = shop.db();
    long long rows = 0;
    for (auto _ : state) {
        const ReportResult read = description.read(db, parameters);
        rows = read.rowCount();
        benchmark::DoNotOptimize(read.totals);
    }
    state.counters["rows"] = double(rows);
}

void cashSummary(benchmark::State& state, AccountsShop& shop, ReportPeriod period) {
    // The CashTransactions object is built before the loop, so only summary is timed.
    const CashTransactions cash(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(cash.summary(period).closing);
}

// One ledger page of an item or an account, as the ledger window reads it.
void ledgerPage(benchmark::State& state, AccountsShop& shop, Ledger::Page page,
                const QVariant& code, const ReportPeriod& period) {
    ReportParameters parameters;
    parameters.period = period;
    parameters.code = code;
    readReport(state, shop, Ledger::report(page), parameters);
}

void ledgerNetPosition(benchmark::State& state, AccountsShop& shop, Ledger::Book book,
                       const QString& typed, const ReportPeriod& period) {
    Ledger ledger(shop.session());
    ledger.setBook(book);
    // The setup must find exactly one entry, or the process stops before any timing.
    if (ledger.lookUp(typed) != Ledger::Found::One)
        qFatal("The ledger found no single entry for %s", qPrintable(typed));
    // The book, the entry and the period are set once, so each run times only netPosition.
    ledger.setPeriod(period.from, period.to);
    for (auto _ : state)
        benchmark::DoNotOptimize(ledger.netPosition());
}

void registerAll(AccountsShop& shop) {
    const QDate today = shop.today();
    const QList<std::pair<QString, ReportPeriod>> periods{{"Month", monthOf(today)},
                                                          {"Year", yearOf(today)}};
    // Every benchmark reports in milliseconds on wall-clock time and runs for at least one second.
    auto add = [](const QString& name, auto&& measure) {
        benchmark::RegisterBenchmark(name.toStdString().c_str(), measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    // Each span registers five benchmarks: the summary, the movements and three cash transaction
    // reports.
    for (const auto& [span, period] : periods) {
        ReportParameters parameters;
        parameters.period = period;
        add("CashSummary/" + span,
            [&shop, period](benchmark::State& state) { cashSummary(state, shop, period); });
        add("CashMovements/" + span, [&shop, period, parameters](benchmark::State& state) {
            readReport(state, shop, CashTransactions::movements(period), parameters);
        });
        for (const auto& [name, report] : QList<std::pair<QString, CashTransactions::Report>>{
                 {"CashTranAll", CashTransactions::Report::All},
                 {"CashTranIncome", CashTransactions::Report::Income},
                 {"CashTranExpenses", CashTransactions::Report::Expenses}}) {
            // Each report gets its own copy of the parameters, with choice set to that report's
            // enum value.
            ReportParameters chosen = parameters;
            chosen.choice = int(report);
            add(name + "/" + span, [&shop, report, period, chosen](benchmark::State& state) {
                readReport(state, shop, CashTransactions::report(report, period), chosen);
            });
        }
    }
    // The ledger: an item's and a customer's pages for a month, a year and the whole history
    // (the shop's three years), and their net positions.
    using Page = Ledger::Page;
    QList<std::pair<QString, ReportPeriod>> ledgerPeriods = periods;
    // A start well before the shop's first day makes this span cover the shop's whole history.
    ledgerPeriods << std::pair{QString("History"), ReportPeriod::range(QDate(2000, 1, 1), today)};
    const QVariant item = QString::fromUtf8(checkshop::itemCode(1));
    // The customer is account 4, the wholesale account that the fill gives a share of the sales.
    const QVariant customer = 4LL;
    for (const auto& [span, period] : ledgerPeriods) {
        // Four pages per span plus the two net positions make six benchmarks for each of the three
        // spans.
        for (const auto& [name, page, code] : QList<std::tuple<QString, Page, QVariant>>{
                 {"LedgerItemSale", Page::ItemSale, item},
                 {"LedgerItemPurchase", Page::ItemPurchase, item},
                 {"LedgerCustomerSale", Page::CustomerSale, customer},
                 {"LedgerCustomerCashPaid", Page::CustomerCashPaid, customer}}) {
            add(name + "/" + span, [&shop, page, code, period](benchmark::State& state) {
                ledgerPage(state, shop, page, code, period);
            });
        }
        add("LedgerItemNet/" + span, [&shop, period, item](benchmark::State& state) {
            // The item code is passed as text, as a user would type it into lookUp.
            ledgerNetPosition(state, shop, Ledger::Book::Item, item.toString(), period);
        });
        add("LedgerCustomerNet/" + span, [&shop, period](benchmark::State& state) {
            ledgerNetPosition(state, shop, Ledger::Book::Customer, "4", period);
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<AccountsShop>(argc, argv, registerAll);
}
