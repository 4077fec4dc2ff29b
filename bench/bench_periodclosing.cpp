// "Make the Closing" (PeriodClosing::close) on a shop of 50 thousand items and a million
// invoice lines: the whole command, and its two parts as its progress shows them: the archive
// with its check, then the closing transaction that carries the balances forward and empties
// the period's tables. Each round closes a fresh copy of the same shop, made off the clock.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "accounts/PeriodClosing.h"
#include "base/Progress.h"
#include "data/DataFile.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using checkshop::CheckBenchShop;
using Clock = std::chrono::steady_clock;

// Notes when each part of the command began: the archive starts the bar twice (pages copied,
// tables compared), the closing's steps once more.
class PartTimes final : public Progress {
public:
    void start(long long) override { starts.push_back(Clock::now()); }
    void advance(long long) override {}
    void finish() override {}

    // Seconds from the command's start to its last part, and from there to `end`.
    double archiveSeconds(Clock::time_point begun) const {
        return std::chrono::duration<double>(starts.back() - begun).count();
    }
    double transactionSeconds(Clock::time_point end) const {
        return std::chrono::duration<double>(end - starts.back()).count();
    }

private:
    std::vector<Clock::time_point> starts;
};

// The shop as it was before any closing, copied back between rounds.
class FreshShop {
public:
    explicit FreshShop(CheckBenchShop& shop) : shop(shop), kept(shop.file() + ".before") {
        DataFile::close(shop.session());
        if (!QFile::copy(shop.file(), kept))
            qFatal("the shop could not be kept for the next round");
        reopen();
    }

    void restore() {
        DataFile::close(shop.session());
        QFile::remove(shop.file());
        QFile::remove(shop.file() + "-wal");
        QFile::remove(shop.file() + "-shm");
        if (!QFile::copy(kept, shop.file()))
            qFatal("the shop could not be put back");
        QDir(shop.session().folders().closing()).removeRecursively();
        reopen();
    }

private:
    void reopen() {
        if (!DataFile::open(shop.session(), shop.file()).ok)
            qFatal("the shop does not open");
    }

    CheckBenchShop& shop;
    QString kept;
};

void makeTheClosing(benchmark::State& state, CheckBenchShop& shop) {
    FreshShop fresh(shop);
    double archive = 0;
    double transaction = 0;
    for (auto _ : state) {
        PartTimes parts;
        const Clock::time_point begun = Clock::now();
        const PeriodClosing::Outcome outcome =
            PeriodClosing(shop.session()).close(PeriodClosing::Request{}, parts);
        const Clock::time_point end = Clock::now();
        if (!outcome.ok())
            state.SkipWithError(qPrintable(outcome.message));
        archive += parts.archiveSeconds(begun);
        transaction += parts.transactionSeconds(end);
        state.PauseTiming();
        fresh.restore();
        state.ResumeTiming();
    }
    const double rounds = double(state.iterations());
    state.counters["archive_s"] = archive / rounds;
    state.counters["transaction_s"] = transaction / rounds;
    state.counters["lines"] = double(checkshop::InvoiceLines);
}

void registerAll(CheckBenchShop& shop) {
    // Real time: the archive waits on the disk, which CPU time does not see.
    benchmark::RegisterBenchmark("PeriodClosing", makeTheClosing, std::ref(shop))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<CheckBenchShop>(argc, argv, registerAll);
}
