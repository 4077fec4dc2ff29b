// The archive a closing takes (ClosingArchive::take) on a shop of 50 thousand items and a
// million invoice lines, and its parts: the online backup with the copy's quick check, the
// quick check alone, and the row counts and money totals of every table compared.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "base/NoProgress.h"
#include "data/ClosingArchive.h"
#include "data/DataFileCopy.h"
#include "data/ShopCopy.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using checkshop::CheckBenchShop;

void counters(benchmark::State& state, const CheckBenchShop& shop) {
    state.counters["lines"] = double(checkshop::InvoiceLines);
    state.counters["MB"] = double(QFileInfo(shop.file()).size()) / (1024.0 * 1024.0);
}

// Off the clock: the archives made so far, so the disk holds one at a time.
void removeArchives(CheckBenchShop& shop) {
    QDir(shop.session().folders().closing()).removeRecursively();
}

// The whole archive as the closing takes it: folder, write lock, online backup, quick check,
// every table compared with the live file.
void archiveTake(benchmark::State& state, CheckBenchShop& shop) {
    NoProgress progress;
    for (auto _ : state) {
        const ClosingArchive::Outcome outcome = ClosingArchive(shop.session()).take(progress);
        if (!outcome.ok())
            state.SkipWithError(qPrintable(outcome.failure));
        state.PauseTiming();
        removeArchives(shop);
        state.ResumeTiming();
    }
    counters(state, shop);
}

// The online backup in steps with the copy's quick check, as the other copies are made.
void archiveCopy(benchmark::State& state, CheckBenchShop& shop) {
    NoProgress progress;
    const std::atomic<bool> noStop = false;
    const DataFileCopy copy(shop.session().folders().closing() + "/copy");
    for (auto _ : state) {
        const DataFileCopy::Online made =
            copy.makeOnline(shop.file(), QDateTime::currentDateTime(), progress, noStop);
        if (!made.failure.isEmpty())
            state.SkipWithError(qPrintable(made.failure));
        state.PauseTiming();
        removeArchives(shop);
        state.ResumeTiming();
    }
    counters(state, shop);
}

// An archive that stays for the checks measured on it.
QString keptArchive(CheckBenchShop& shop) {
    NoProgress progress;
    const std::atomic<bool> noStop = false;
    const DataFileCopy copy(shop.session().folders().closing() + "/kept");
    const DataFileCopy::Online made =
        copy.makeOnline(shop.file(), QDateTime::currentDateTime(), progress, noStop);
    if (!made.failure.isEmpty())
        qFatal("%s", qPrintable(made.failure));
    return copy.path();
}

// The engine's quick check of the archive alone.
void archiveQuickCheck(benchmark::State& state, CheckBenchShop& shop) {
    const QString archive = keptArchive(shop);
    for (auto _ : state)
        if (!VerifiedCopy::problem(archive).isEmpty())
            state.SkipWithError("the archive is damaged");
    removeArchives(shop);
    counters(state, shop);
}

// Every table's row count and money totals, on the live file and the archive.
void archiveCompare(benchmark::State& state, CheckBenchShop& shop) {
    const QString archive = keptArchive(shop);
    const QString connection = "bench-archive";
    if (!DataConnection::open(connection, archive, DataConnection::Mode::ReadOnly).ok)
        qFatal("the archive does not open");
    {
        const Database copy(connection);
        for (auto _ : state)
            if (ShopCopy::firstDiffering(ShopCopy::compare(shop.db(), copy)))
                state.SkipWithError("the archive differs");
    }
    DataConnection::close(connection);
    removeArchives(shop);
    counters(state, shop);
}

using Measure = void (*)(benchmark::State&, CheckBenchShop&);

void registerAll(CheckBenchShop& shop) {
    auto add = [&](const char* name, Measure measure) {
        // Real time: the copy waits on the disk, which CPU time does not see.
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    };
    add("ClosingArchive", archiveTake);
    add("ArchiveCopyAndQuickCheck", archiveCopy);
    add("ArchiveQuickCheck", archiveQuickCheck);
    add("ArchiveCompareTables", archiveCompare);
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<CheckBenchShop>(argc, argv, registerAll);
}
