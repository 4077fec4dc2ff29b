// "Test  and Correct the Data" (DataTest) on a shop of 50 thousand items and a million invoice
// lines: its corrections in one transaction, and the whole command with its checked copy.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "data/AdministratorPassword.h"
#include "data/RowRepair.h"
#include "data/WriteTransaction.h"
#include "maintenance/DataTest.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using checkshop::CheckBenchShop;
using checkshop::InvoiceLines;
using checkshop::Items;

void counters(benchmark::State& state) {
    state.counters["items"] = Items;
    state.counters["lines"] = double(InvoiceLines);
}

// The corrections alone, one row in a hundred of the big tables to correct.
void dataTestCorrections(benchmark::State& state, CheckBenchShop& shop) {
    const Database db = shop.db();
    RowRepair::prepare(db);
    for (auto _ : state) {
        state.PauseTiming();
        shop.untidy();
        state.ResumeTiming();
        WriteTransaction transaction(db);
        QString failed;
        DataTest(shop.session()).correct(db, failed);
        transaction.commit();
    }
    if (db.value("select count(*) from invoice where Qty is null").toInt() != 0)
        state.SkipWithError("rows are left uncorrected");
    counters(state);
}

// The command as the shop keeper runs it: the password, the checked copy of the shop, the
// question, the corrections.
void dataTestCommand(benchmark::State& state, CheckBenchShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        shop.untidy();
        QDir(shop.session().folders().changeCopies()).removeRecursively();
        shop.scriptedPrompter().queueInput(QString("1"));
        shop.scriptedPrompter().queueAnswer(Prompter::Answer::Yes);
        state.ResumeTiming();
        if (!DataTest(shop.session()).run())
            state.SkipWithError(qPrintable(shop.scriptedPrompter().last().text));
    }
    QDir(shop.session().folders().changeCopies()).removeRecursively();
    counters(state);
}

using Measure = void (*)(benchmark::State&, CheckBenchShop&);

void registerAll(CheckBenchShop& shop) {
    auto add = [&](const char* name, Measure measure, int iterations) {
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
    };
    add("DataTestCorrections", dataTestCorrections, 3);
    add("DataTestCommand", dataTestCommand, 2);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    CheckBenchShop shop(start.folder());
    // The shop's default administrator password, "1".
    AdministratorPassword(shop.session()).reload();
    // A shop as the data test finds it after an earlier one: little to correct.
    {
        const Database db = shop.db();
        RowRepair::prepare(db);
        WriteTransaction transaction(db);
        QString failed;
        DataTest(shop.session()).correct(db, failed);
        transaction.commit();
    }
    registerAll(shop);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
