#pragma once

#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "data/AdministratorPassword.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <functional>

// What the benchmarks of the maintenance commands share: the data check's shop (50 thousand
// items, a million invoice lines) with its administrator password read, and the command run
// as the shop keeper runs it.
namespace maintenancebench {

using checkshop::CheckBenchShop;

inline void counters(benchmark::State& state) {
    state.counters["items"] = checkshop::Items;
    state.counters["lines"] = double(checkshop::InvoiceLines);
}

// Rounds of a whole command: off the clock `before` runs, the checked copies of earlier rounds
// go, and the password ("1", the shop's default) and a Yes to its question are queued.
inline void commandRounds(benchmark::State& state, CheckBenchShop& shop,
                          const std::function<void()>& before,
                          const std::function<bool()>& command) {
    for (auto _ : state) {
        state.PauseTiming();
        before();
        QDir(shop.session().folders().changeCopies()).removeRecursively();
        shop.scriptedPrompter().queueInput(QString("1"));
        shop.scriptedPrompter().queueAnswer(Prompter::Answer::Yes);
        state.ResumeTiming();
        if (!command())
            state.SkipWithError(qPrintable(shop.scriptedPrompter().last().text));
    }
    QDir(shop.session().folders().changeCopies()).removeRecursively();
    counters(state);
}

using Measure = void (*)(benchmark::State&, CheckBenchShop&);

// Real time: the checked copies wait on the disk, which CPU time does not see.
inline void add(CheckBenchShop& shop, const char* name, Measure measure, int iterations) {
    benchmark::RegisterBenchmark(name, measure, std::ref(shop))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations);
}

// The whole benchmark program: the shop made, its password read, `prepare` run, the
// measures that `registerAll` adds run and reported.
inline int run(int& argc, char** argv, const std::function<void(CheckBenchShop&)>& prepare,
               const std::function<void(CheckBenchShop&)>& registerAll) {
    return runReadBenchmarks<CheckBenchShop>(argc, argv, [&](CheckBenchShop& shop) {
        AdministratorPassword(shop.session()).reload();
        prepare(shop);
        registerAll(shop);
    });
}

} // namespace maintenancebench
