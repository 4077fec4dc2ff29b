// The expiry report of a month on a shop of 50 thousand items and 100 thousand batches, their
// expiries spread over three years from six months ago, one batch in fifty kept without a date:
// the report window's read of the month six months ahead (the month the window offers first),
// and that read laid out as its printout.
#include "BenchStart.h"
#include "ReadBenchShop.h"

#include "base/IsoDateText.h"
#include "stock/ExpiryReport.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Two batches per item on average, their expiry months drawn from 36 consecutive months.
constexpr int Items = 50000;
constexpr int Batches = 100000;
constexpr int Months = 36;

// The fixed seed gives the same items, quantities and expiries on every build of the shop. Item
// codes are zero-padded to five digits (IT00001 to IT50000), so the batches below can draw one
// back by number.
void fillExpiryShop(const RawConnection& db, const QDate& today) {
    QRandomGenerator random(20261213);
    const auto item = db.prepare("insert into stock (Itemcode, itemname, Batch, Stock, strp, UNT, "
                                 "perpr, TradePrice, Retail, cmp, MinQty) "
                                 "values (?, ?, 'B1', ?, 0, 10, 10, 12, 14, 1, 10)");
    for (int i = 0; i < Items; ++i)
        RawStep::exec(item.get(), QString("IT%1").arg(i + 1, 5, 10, QChar('0')).toUtf8(),
                      QString("ITEM NUMBER %1 TABLETS").arg(i + 1).toUtf8(), random.bounded(200));
    const auto batch = db.prepare("insert into Expiry (Itemcode, Batch, Qty, Exp_Date, exp, ABC) "
                                  "values (?, ?, ?, ?, null, null)");
    const auto undated =
        db.prepare("insert into Expiry (Itemcode, Batch, Qty, Exp_Date) values (?, ?, ?, null)");
    // The first of the month six months back: for a today in March, the first of September of the
    // year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-6);
    for (int b = 0; b < Batches; ++b) {
        const QByteArray code =
            QString("IT%1").arg(random.bounded(Items) + 1, 5, 10, QChar('0')).toUtf8();
        const QByteArray name = QString("BN%1").arg(b + 1).toUtf8();
        const int qty = 1 + random.bounded(60);
        // Every fiftieth batch (b = 0, 50, 100 and so on), 2000 in all, gets no expiry date and
        // skips the month draw.
        if (b % 50 == 0) {
            RawStep::exec(undated.get(), code, name, qty);
            continue;
        }
        // bounded(Months) gives 0 to 35, so the dated batches fall from `first` up to its 35th
        // month after.
        const QDate month = first.addMonths(random.bounded(Months));
        RawStep::exec(batch.get(), code, name, qty, IsoDateText::of(month).toUtf8());
    }
}

// Times are real time in milliseconds, each benchmark run for at least one second.
void add(const char* name, std::function<void(benchmark::State&)> measure) {
    benchmark::RegisterBenchmark(name, std::move(measure))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1);
}

void registerAll(ReadBenchShop& shop) {
    // The month is worked out once, outside the timed loops.
    const ReportParameters month = ExpiryReport::firstMonth(shop.today());
    add("ExpiryReport/Read", [&shop, month](benchmark::State& state) {
        const ReportDescription report = ExpiryReport::description();
        const Database db = shop.db();
        long long rows = 0;
        for (auto _ : state)
            rows = report.read(db, month).rowCount();
        state.counters["rows"] = double(rows);
    });
    add("ExpiryReport/ReadAndPrintout", [&shop, month](benchmark::State& state) {
        const ReportDescription report = ExpiryReport::description();
        const Database db = shop.db();
        int pages = 0;
        for (auto _ : state) {
            const ReportResult rows = report.read(db, month);
            // The printout is laid out from that iteration's fresh read, so this time includes the
            // read's.
            pages = report.document(db, month, rows, shop.shopClock()).pageCount;
        }
        state.counters["pages"] = pages;
    });
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<ReadBenchShop>(argc, argv, registerAll, "expiryreport",
                                            fillExpiryShop);
}
