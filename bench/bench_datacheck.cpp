// The data check (DataCheck::run) and the stock recount of one item
// (StockRecount::recount) on a shop of 50 thousand items and a million invoice lines, with
// two thousand items tracked since the last check, as the day start finds them.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "books/StockRecount.h"
#include "invoicing/DataCheck.h"

#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using checkshop::CheckBenchShop;
using checkshop::InvoiceLines;
using checkshop::itemCode;
using checkshop::Items;

void counters(benchmark::State& state) {
    state.counters["items"] = Items;
    state.counters["lines"] = double(InvoiceLines);
}

// The day start's check: the tracked items recounted, every table looked over, little to
// repair.
void dataCheckDayStart(benchmark::State& state, CheckBenchShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        shop.trackTheDaysItems();
        state.ResumeTiming();
        DataCheck(shop.session()).run();
    }
    if (shop.db().value("select count(*) from stock where Track<>0").toInt() != 0)
        state.SkipWithError("tracked items are left");
    counters(state);
}

// The same with one row of a hundred to repair in the big tables.
void dataCheckUntidy(benchmark::State& state, CheckBenchShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        shop.trackTheDaysItems();
        shop.untidy();
        state.ResumeTiming();
        DataCheck(shop.session()).run();
    }
    if (shop.db().value("select count(*) from invoice where Qty is null").toInt() != 0)
        state.SkipWithError("rows are left unrepaired");
    counters(state);
}

// "Data Chec&king" on the sheet: every item tracked and recounted.
void dataCheckEveryItem(benchmark::State& state, CheckBenchShop& shop) {
    for (auto _ : state)
        DataCheck(shop.session()).checkEveryItem();
    counters(state);
}

// Off the clock: the item's stock is put out by one pack, so that every recount measured has
// a change to write, and its commit one to bring to the disk.
void unsettle(CheckBenchShop& shop, const QByteArray& code) {
    shop.db().run("update stock set Stock=Stock+1 where Itemcode=?", {QString::fromUtf8(code)});
}

// One item's recount in its own transaction, items spread over the shop.
void recountOneItem(benchmark::State& state, CheckBenchShop& shop) {
    long long next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        unsettle(shop, itemCode(next));
        state.ResumeTiming();
        StockRecount recount(shop.session());
        if (!recount.recount(QString::fromUtf8(itemCode(next))))
            state.SkipWithError("no such item");
        next = (next + 7919) % Items;
    }
    counters(state);
}

// The floor: the same statements through the bare C API on a second connection to the file,
// prepared once, in the same BEGIN IMMEDIATE ... COMMIT.
void recountOneItemFloor(benchmark::State& state, CheckBenchShop& shop) {
    RawConnection raw;
    if (!raw.open(shop.file(), SQLITE_OPEN_READWRITE))
        qFatal("%s", qPrintable(raw.errorText()));
    sqlite3_busy_timeout(raw.handle(), 15000);
    raw.exec("PRAGMA synchronous=FULL");
    const auto begin = raw.prepare("BEGIN IMMEDIATE");
    const auto commit = raw.prepare("COMMIT");
    const auto find = raw.prepare(
        "select rowid, UNT, opstock from stock where Itemcode=? order by rowid limit 1");
    const auto sums = raw.prepare(StockRecount::movementsStatement());
    const auto write =
        raw.prepare("update stock set Stock=?, strp=?, UNTSale=?, Track=0 where rowid=?");
    long long next = 0;
    for (auto _ : state) {
        const QByteArray code = itemCode(next);
        next = (next + 7919) % Items;
        state.PauseTiming();
        unsettle(shop, code);
        state.ResumeTiming();
        RawStep::exec(begin.get());
        if (!RawStep::query(find.get(), code))
            state.SkipWithError("no such item");
        const long long rowid = sqlite3_column_int64(find.get(), 0);
        const long long unt = std::max<long long>(1, sqlite3_column_int64(find.get(), 1));
        const long long opstock = sqlite3_column_int64(find.get(), 2);
        sqlite3_reset(find.get());
        RawStep::query(sums.get(), code, code, code);
        double column[8];
        for (int i = 0; i < 8; ++i)
            column[i] = sqlite3_column_double(sums.get(), i);
        sqlite3_reset(sums.get());
        const long long units = (long long)(column[0] + column[1] - column[3] - column[4] +
                                            column[2] - column[5] - column[6] + column[7]) +
                                unt * opstock;
        RawStep::exec(write.get(), units / unt, units % unt, (long long)(column[6] - column[7]),
                      rowid);
        RawStep::exec(commit.get());
    }
    counters(state);
}

// As the return invoice's save runs it: inside the save's transaction, one recount object for
// the invoice's items (the commit is the save's and is not measured here).
void recountInTheSavesTransaction(benchmark::State& state, CheckBenchShop& shop) {
    const Database db = shop.db();
    long long next = 0;
    db.run("BEGIN IMMEDIATE");
    {
        StockRecount recount(shop.session());
        for (auto _ : state) {
            recount.recount(QString::fromUtf8(itemCode(next)));
            next = (next + 7919) % Items;
        }
    }
    db.run("ROLLBACK");
    counters(state);
}

using Measure = void (*)(benchmark::State&, CheckBenchShop&);

void registerAll(CheckBenchShop& shop, bool minTimeGiven) {
    auto add = [&](const char* name, Measure measure, benchmark::TimeUnit unit, int iterations) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, measure, std::ref(shop));
        // Real time: a commit waits on the disk, which CPU time does not see.
        benchmark->Unit(unit)->UseRealTime();
        if (iterations > 0)
            benchmark->Iterations(iterations);
        else if (!minTimeGiven)
            benchmark->MinTime(2);
    };
    add("DataCheckDayStart", dataCheckDayStart, benchmark::kMillisecond, 5);
    add("DataCheckUntidy", dataCheckUntidy, benchmark::kMillisecond, 3);
    add("DataCheckEveryItem", dataCheckEveryItem, benchmark::kMillisecond, 1);
    add("RecountOneItem", recountOneItem, benchmark::kMicrosecond, 0);
    add("RecountOneItemFloor", recountOneItemFloor, benchmark::kMicrosecond, 0);
    add("RecountInTheSavesTransaction", recountInTheSavesTransaction, benchmark::kMicrosecond, 0);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    CheckBenchShop shop(start.folder());
    // The file as the day start finds it after earlier checks: the rules leave it alone.
    DataCheck(shop.session()).run();
    registerAll(shop, start.minTimeGiven());
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
