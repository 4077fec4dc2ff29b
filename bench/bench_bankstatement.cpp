// The bank statement on a shop of 20 banks and 200 thousand movements (far beyond a shop's
// bank book, so that any full pass shows): what the window reads after every change, a new
// movement, a correction of a bank's first movement (every later balance of that bank moves),
// the printed statement of four months and of a year, and the banks' total for the balance
// sheet.
#include "BenchStart.h"
#include "RatioReporter.h"
#include "RawStep.h"
#include "ReadBenchShop.h"

#include "accounts/BankStatement.h"
#include "accounts/BankStatementReport.h"
#include "base/IsoDateText.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Twenty banks are numbered 1 to 20.
constexpr int Banks = 20;
constexpr long long Movements = 200000;
// At 100 movements a day, 200 thousand movements span 2000 days.
constexpr int MovementsPerDay = 100;

// Returns a fill that builds the Bank and BStat rows, capturing today for the dates.
BenchShop::Fill bankBook(QDate today) {
    return [today](const RawConnection& db) {
        const auto bank = db.prepare("insert into Bank (sno,Name,Accno) values(?,?,?)");
        // Bank n is named "Bank n" with account "00-n".
        for (int sno = 1; sno <= Banks; ++sno)
            RawStep::exec(bank.get(), sno, QString("Bank %1").arg(sno).toUtf8(),
                          QString("00-%1").arg(sno).toUtf8());
        // A fixed seed gives the same movements on every fill.
        QRandomGenerator random{quint32(Movements)};
        const auto insert = db.prepare("insert into BStat (nbr,BSNo,dat,Detail,Amount,w_D,Bal)"
                                       " values(?,?,?,?,?,?,?)");
        // Indexed by bank number, so slot 0 stays unused.
        QList<double> balance(Banks + 1, 0);
        for (long long nbr = 1; nbr <= Movements; ++nbr) {
            const int sno = 1 + int(random.bounded(Banks));
            // The amount ranges from 0.00 to 49999.99 in whole cents.
            const double amount = random.bounded(5000000) / 100.0;
            // Two deposits for each withdrawal; a withdrawal never exceeds the balance.
            const bool deposit = random.bounded(3) != 0 || balance[sno] < amount;
            balance[sno] += deposit ? amount : -amount;
            // Integer division gives 100 movements per day: the last movement falls on today and
            // the first falls 1999 days back.
            const QByteArray date =
                IsoDateText::of(today.addDays(-(Movements - nbr) / MovementsPerDay)).toUtf8();
            // Each row stores the bank's running balance after the movement.
            RawStep::exec(insert.get(), nbr, sno, date, QByteArray("cheque"), amount,
                          QByteArray(deposit ? "Deposite" : "Withdrawal"), balance[sno]);
        }
    };
}

class BankShopForBench : public ReadBenchShop {
public:
    explicit BankShopForBench(const QString& folder)
        : ReadBenchShop(folder, "bank",
                        [](const RawConnection& db, const QDate& today) { bankBook(today)(db); }) {}
};

// Any message the shop recorded fails the benchmark with the text of the last one.
void checkQuiet(benchmark::State& state, BankShopForBench& shop) {
    if (shop.messages().count() > 0)
        state.SkipWithError(qPrintable(shop.messages().last().text));
}

void refresh(benchmark::State& state, BankShopForBench& shop) {
    // The statement is built once; only refresh is timed.
    BankStatement statement(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(statement.refresh());
    checkQuiet(state, shop);
}

void newMovement(benchmark::State& state, BankShopForBench& shop) {
    BankStatement statement(shop.session());
    // Refreshing before the loop loads the statement, so nextNumber has movements to count from.
    statement.refresh();
    for (auto _ : state)
        statement.save(BankMovement::Kind::Deposit,
                       {QString::number(statement.nextNumber()), "bench", "10"});
    checkQuiet(state, shop);
}

// The bank's first deposit, corrected to and fro, so every run moves all its later balances.
void correction(benchmark::State& state, BankShopForBench& shop) {
    BankStatement statement(shop.session());
    statement.refresh();
    // Needs at least one deposit; it takes the first of the list that movements returns.
    const BankMovement first = statement.movements(BankMovement::Kind::Deposit).first();
    bool up = false;
    long long rows = 0;
    for (auto _ : state) {
        // Odd runs save the amount plus 1000 and even runs save it back unchanged, so the data
        // ends near where it started.
        up = !up;
        statement.save(BankMovement::Kind::Deposit,
                       {QString::number(first.number), "bench",
                        QString::number(first.amount + (up ? 1000 : 0), 'f', 2)});
        // The count of both lists after the last run is reported as bank rows.
        rows = statement.movements(BankMovement::Kind::Deposit).size() +
               statement.movements(BankMovement::Kind::Withdrawal).size();
    }
    state.counters["bank rows"] = double(rows);
    checkQuiet(state, shop);
}

void printed(benchmark::State& state, BankShopForBench& shop, int months) {
    const Database db = shop.db();
    // The printed statement is for bank 1, named as the fill names it.
    const ReportDescription report = BankStatementReport::description(1, "Bank 1", shop.today());
    ReportParameters parameters = report.defaults;
    // Only the start moves back by the given months; the rest of the parameters stay at the
    // report's defaults.
    parameters.period.from = shop.today().addMonths(-months);
    long long rows = 0;
    for (auto _ : state) {
        const ReportResult read = report.read(db, parameters);
        rows = read.rowCount();
        // The closing balance is worked out in each run too, on top of the read.
        benchmark::DoNotOptimize(BankStatementReport::closingBalance(db, parameters, read));
    }
    state.counters["rows"] = double(rows);
}

void total(benchmark::State& state, BankShopForBench& shop) {
    const Database db = shop.db();
    for (auto _ : state)
        benchmark::DoNotOptimize(BankStatement::totalBalance(db));
}

void registerAll(BankShopForBench& shop) {
    auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    add("BankRefresh", [&shop](benchmark::State& state) { refresh(state, shop); });
    add("BankNewMovement", [&shop](benchmark::State& state) { newMovement(state, shop); });
    add("BankCorrection", [&shop](benchmark::State& state) { correction(state, shop); });
    add("BankStatementPrint/4months",
        [&shop](benchmark::State& state) { printed(state, shop, 4); });
    add("BankStatementPrint/12months",
        [&shop](benchmark::State& state) { printed(state, shop, 12); });
    add("BankTotalBalance", [&shop](benchmark::State& state) { total(state, shop); });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<BankShopForBench>(argc, argv, registerAll);
}
