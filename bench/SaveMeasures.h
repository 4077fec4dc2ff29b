#pragma once

#include <benchmark/benchmark.h>
#include <functional>

// The six measures of an invoice save benchmark, at ten thousand and a million invoice lines:
// the counter and the account sale, each next to its floor paused for typing as the save is,
// and the floor back to back. `save` takes the account (0 for a counter sale); `floor` whether
// it is an account sale and whether it pauses for typing.
template <typename Shops>
void registerSaveMeasures(Shops& shops, bool minTimeGiven,
                          void (*save)(benchmark::State&, Shops&, long long),
                          void (*floor)(benchmark::State&, Shops&, bool, bool), long long buyer) {
    const auto add = [&](const char* name, std::function<void(benchmark::State&)> measure,
                         long long lines) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, std::move(measure));
        // Real time: a commit waits on the disk (and the server), which CPU time does not see.
        benchmark->Arg(lines)->ArgName("lines")->Unit(benchmark::kMicrosecond)->UseRealTime();
        if (!minTimeGiven)
            benchmark->MinTime(3);
    };
    Shops* all = &shops;
    for (const long long lines : {10000LL, 1000000LL}) {
        add(
            "SaveCounterSale", [=](benchmark::State& s) { save(s, *all, 0); }, lines);
        add(
            "SaveCounterSaleFloor", [=](benchmark::State& s) { floor(s, *all, false, true); },
            lines);
        add(
            "SaveAccountSale", [=](benchmark::State& s) { save(s, *all, buyer); }, lines);
        add(
            "SaveAccountSaleFloor", [=](benchmark::State& s) { floor(s, *all, true, true); },
            lines);
        add(
            "SaveCounterSaleFloorBackToBack",
            [=](benchmark::State& s) { floor(s, *all, false, false); }, lines);
        add(
            "SaveAccountSaleFloorBackToBack",
            [=](benchmark::State& s) { floor(s, *all, true, false); }, lines);
    }
}
