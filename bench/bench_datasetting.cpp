// The data setting's "Make Changes" on a shop of 50 thousand items and a million invoice
// lines: the checked copy it takes first, and the reset in one transaction. Each reset runs on
// the shop as it was, put back off the clock.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "base/NoProgress.h"
#include "data/ClosingArchive.h"
#include "data/DataFile.h"
#include "maintenance/DataSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using checkshop::CheckBenchShop;

void settingCounters(benchmark::State& state, const CheckBenchShop& shop) {
    state.counters["lines"] = double(checkshop::InvoiceLines);
    state.counters["MB"] = double(QFileInfo(shop.file()).size()) / (1024.0 * 1024.0);
}

// The copy as the data setting takes it: folder, write lock, online backup, quick check and
// every table compared with the live file.
void settingCopy(benchmark::State& state, CheckBenchShop& shop) {
    Session& session = shop.session();
    NoProgress progress;
    for (auto _ : state) {
        const ClosingArchive::Outcome outcome =
            ClosingArchive(session, {session.folders().changeCopies(), "data setting"})
                .take(progress);
        if (!outcome.ok())
            state.SkipWithError(qPrintable(outcome.failure));
        state.PauseTiming();
        QDir(session.folders().changeCopies()).removeRecursively();
        state.ResumeTiming();
    }
    settingCounters(state, shop);
}

// Puts the shop's file back as it was before a reset.
void putBack(CheckBenchShop& shop, const QString& kept) {
    DataFile::close(shop.session());
    for (const char* side : {"-wal", "-shm"})
        QFile::remove(shop.file() + side);
    QFile::remove(shop.file());
    if (!QFile::copy(kept, shop.file()) || !DataFile::open(shop.session(), shop.file()).ok)
        qFatal("the shop could not be put back");
}

// The reset with every box as the window opens it: the movement tables emptied (the million
// invoice lines among them), the stock carried forward, the payables' opening entries, the
// areas made again, in one transaction.
void settingReset(benchmark::State& state, CheckBenchShop& shop) {
    const QString kept = QFileInfo(shop.file()).dir().filePath("before-setting.db");
    shop.db().run("VACUUM INTO ?", {kept});
    for (auto _ : state) {
        const DataSetting::Outcome outcome = DataSetting(shop.session()).reset({});
        if (!outcome.ok())
            state.SkipWithError(qPrintable(outcome.failedStep + ": " + outcome.cause));
        state.PauseTiming();
        putBack(shop, kept);
        state.ResumeTiming();
    }
    QFile::remove(kept);
    settingCounters(state, shop);
}

using SettingMeasure = void (*)(benchmark::State&, CheckBenchShop&);

void registerSetting(CheckBenchShop& shop) {
    auto add = [&](const char* name, SettingMeasure measure) {
        // Real time: the copy and the commit wait on the disk, which CPU time does not see.
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    };
    add("DataSettingCopy", settingCopy);
    add("DataSettingReset", settingReset);
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<CheckBenchShop>(argc, argv, registerSetting);
}
