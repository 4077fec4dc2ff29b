// "Arrange Itemcodes" (ItemCodeArrangement) on a shop of 50 thousand items and a million
// invoice lines: the renumbering in every table in one transaction, and the whole command
// with its checked copy.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "data/AdministratorPassword.h"
#include "data/WriteTransaction.h"
#include "maintenance/ItemCodeArrangement.h"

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

// Every run renames every item and every line: the codes move on with each run's order.
void arrangeCodes(benchmark::State& state, CheckBenchShop& shop) {
    const Database db = shop.db();
    for (auto _ : state) {
        WriteTransaction transaction(db);
        ItemCodeArrangement(shop.session()).arrange(db);
        transaction.commit();
    }
    if (db.value("select count(*) from invoice where Itemcode like 'IT%'").toInt() != 0)
        state.SkipWithError("lines kept their old codes");
    counters(state);
}

void arrangeCommand(benchmark::State& state, CheckBenchShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir(shop.session().folders().changeCopies()).removeRecursively();
        shop.scriptedPrompter().queueInput(QString("1"));
        shop.scriptedPrompter().queueAnswer(Prompter::Answer::Yes);
        state.ResumeTiming();
        if (!ItemCodeArrangement(shop.session()).run())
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
    add("ArrangeItemCodes", arrangeCodes, 3);
    add("ArrangeItemCodesCommand", arrangeCommand, 2);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    CheckBenchShop shop(start.folder());
    // The shop's default administrator password, "1".
    AdministratorPassword(shop.session()).reload();
    registerAll(shop);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
