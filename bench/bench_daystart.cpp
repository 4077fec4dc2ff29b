// The first invoice sheet of a day on a shop of 50 thousand items and a million invoice
// lines, the data file out of memory (evicted before each run): the time until the sheet is
// usable, with the quick check, the data check and the daily copy going on behind it, how long
// that work takes, and how long the window's thread ever waits meanwhile (a key's item
// look-up every 10 ms). Beside it, the day start as it was: the check and the copy on the
// window's thread before the sheet shows.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "data/DataFileCopy.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/StockValueTotal.h"
#include "data/WriteTransaction.h"
#include "invoicing/DataCheck.h"
#include "invoicing/DayStart.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/StockValue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

using checkshop::CheckBenchShop;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Out of the page cache: what the first sheet of a morning meets after the computer started.
void evict(const QString& path) {
    ::sync();
    for (const char* side : {"", "-wal"}) {
        const int fd = ::open(QFile::encodeName(path + side).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Yesterday's day started, the day's items tracked, the file out of memory.
void morning(CheckBenchShop& shop) {
    shop.trackTheDaysItems();
    SettingsStore(shop.db()).write(SettingsRow::StartedDay, "0");
    evict(shop.file());
}

void counters(benchmark::State& state) {
    state.counters["items"] = checkshop::Items;
    state.counters["lines"] = double(checkshop::InvoiceLines);
}

// Until the sheet is usable (the iteration's time); then the work behind it to its end, the
// window's thread looking an item up every 10 ms meanwhile.
void dayStartBehindTheSheet(benchmark::State& state, CheckBenchShop& shop) {
    double behind = 0;
    double longestLate = 0;   // a tick after its time: the window's thread was held
    double longestLookup = 0; // a key's look-up itself
    long long code = 0;
    for (auto _ : state) {
        morning(shop);
        const auto start = Clock::now();
        if (!DayStart(shop.session()).run())
            state.SkipWithError("no new day");
        std::unique_ptr<DayStartBackground> work(
            DayStartBackground::start(shop.session(), nullptr));
        state.SetIterationTime(secondsSince(start));

        QEventLoop loop;
        QTimer key;
        key.setInterval(10);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QObject::connect(&key, &QTimer::timeout, [&] {
            const double late = double(sinceTick.nsecsElapsed()) / 1e6 - 10.0;
            const auto looked = Clock::now();
            shop.db().value("select itemname from stock where Itemcode=?",
                            {QString::fromUtf8(checkshop::itemCode(code))});
            code = (code + 7919) % checkshop::Items;
            longestLate = std::max(longestLate, late);
            longestLookup = std::max(longestLookup, secondsSince(looked) * 1000.0);
            sinceTick.restart();
        });
        QObject::connect(work.get(), &DayStartBackground::workDone, &loop, &QEventLoop::quit);
        key.start();
        if (!work->done())
            loop.exec();
        behind += secondsSince(start);
        if (!work->outcome().copied || !work->outcome().notices.isEmpty())
            state.SkipWithError("the work behind the sheet did not finish cleanly");
    }
    state.counters["behind_s"] = benchmark::Counter(behind, benchmark::Counter::kAvgIterations);
    state.counters["late_ms"] = longestLate;
    state.counters["lookup_ms"] = longestLookup;
    counters(state);
}

// As the day start was: the check, the stock value and the copy before the sheet shows.
void dayStartInTheWindow(benchmark::State& state, CheckBenchShop& shop) {
    const DataFileCopy daily(shop.session().folders().backups() + "/Daily");
    for (auto _ : state) {
        morning(shop);
        const auto start = Clock::now();
        DayStart(shop.session()).run();
        DataCheck(shop.session()).run();
        const Database db = shop.db();
        {
            WriteTransaction transaction(db);
            StockValueTotal::recount(db);
            StockValue::post(db);
            transaction.commit();
        }
        if (!daily.make(db).isEmpty())
            state.SkipWithError("no copy");
        state.SetIterationTime(secondsSince(start));
    }
    counters(state);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    CheckBenchShop shop(start.folder());
    // The file as the day start finds it after earlier checks.
    DataCheck(shop.session()).run();
    using Measure = void (*)(benchmark::State&, CheckBenchShop&);
    const std::pair<const char*, Measure> measures[] = {
        {"DayStartBehindTheSheet", dayStartBehindTheSheet},
        {"DayStartInTheWindow", dayStartInTheWindow}};
    for (const auto& [name, measure] : measures)
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
