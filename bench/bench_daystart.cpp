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

// Yesterday's day started, the day's items tracked, the file out of memory unless the
// benchmark's argument keeps it.
void morning(benchmark::State& state, CheckBenchShop& shop) {
    shop.trackTheDaysItems();
    SettingsStore(shop.db()).write(SettingsRow::StartedDay, "0");
    if (state.range(0) == 0)
        evict(shop.file());
}

void counters(benchmark::State& state) {
    state.counters["items"] = checkshop::Items;
    state.counters["lines"] = double(checkshop::InvoiceLines);
}

// The window's thread pressing a key every 10 ms: an item looked up by its code. Notes how
// late a key came (the thread was held, or not given the processor) and how long a look-up
// took.
class Keys {
public:
    explicit Keys(CheckBenchShop& shop) : shop(shop) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { press(); });
    }

    // Until `work` is done, or for `ms` when there is no work.
    void pressUntil(const DayStartBackground* work, int ms = 0) {
        QEventLoop loop;
        if (work)
            QObject::connect(work, &DayStartBackground::workDone, &loop, &QEventLoop::quit);
        else
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        sinceKey.start();
        timer.start();
        loop.exec();
        timer.stop();
    }

    void report(benchmark::State& state) const {
        state.counters["late_ms"] = longestLate;
        state.counters["late_over_50ms"] = double(lateOver50);
        state.counters["keys"] = double(keys);
        state.counters["lookup_ms"] = longestLookup;
    }

private:
    void press() {
        const double late = double(sinceKey.nsecsElapsed()) / 1e6 - 10.0;
        const auto looked = Clock::now();
        shop.db().value("select itemname from stock where Itemcode=?",
                        {QString::fromUtf8(checkshop::itemCode(code))});
        code = (code + 7919) % checkshop::Items;
        longestLate = std::max(longestLate, late);
        lateOver50 += late > 50 ? 1 : 0;
        ++keys;
        longestLookup = std::max(longestLookup, secondsSince(looked) * 1000.0);
        sinceKey.restart();
    }

    CheckBenchShop& shop;
    QTimer timer;
    QElapsedTimer sinceKey;
    long long code = 0;
    long long keys = 0;
    long long lateOver50 = 0;
    double longestLate = 0;
    double longestLookup = 0;
};

// Until the sheet is usable (the iteration's time); then the work behind it to its end, keys
// pressed meanwhile.
void dayStartBehindTheSheet(benchmark::State& state, CheckBenchShop& shop) {
    double behind = 0;
    Keys keys(shop);
    for (auto _ : state) {
        morning(state, shop);
        const auto start = Clock::now();
        if (!DayStart(shop.session()).run())
            state.SkipWithError("no new day");
        std::unique_ptr<DayStartBackground> work(
            DayStartBackground::start(shop.session(), nullptr));
        state.SetIterationTime(secondsSince(start));
        if (!work->done())
            keys.pressUntil(work.get());
        behind += secondsSince(start);
        if (!work->outcome().copied || !work->outcome().notices.isEmpty())
            state.SkipWithError("the work behind the sheet did not finish cleanly");
    }
    state.counters["behind_s"] = benchmark::Counter(behind, benchmark::Counter::kAvgIterations);
    keys.report(state);
    counters(state);
}

// The same keys for as long, with nothing behind the sheet: what this machine's other load
// does to a key's time on its own.
void keysAlone(benchmark::State& state, CheckBenchShop& shop) {
    Keys keys(shop);
    for (auto _ : state) {
        morning(state, shop);
        const auto start = Clock::now();
        keys.pressUntil(nullptr, 6000);
        state.SetIterationTime(secondsSince(start));
    }
    keys.report(state);
    counters(state);
}

// As the day start was: the check, the stock value and the copy before the sheet shows.
void dayStartInTheWindow(benchmark::State& state, CheckBenchShop& shop) {
    const DataFileCopy daily(shop.session().folders().backups() + "/Daily");
    for (auto _ : state) {
        morning(state, shop);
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
        {"DayStartInTheWindow", dayStartInTheWindow},
        {"KeysAlone", keysAlone}};
    for (const auto& [name, measure] : measures)
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->ArgName("cached")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
