// The stock entry form's data check (StockDataCheck::run) on a shop of 50 thousand items and
// 200 thousand stock card lines, with two hundred thousand invoice lines to recount from.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "RawStep.h"
#include "ReadBenchShop.h"
#include "base/IsoDateText.h"
#include "data/Database.h"
#include "data/RawConnection.h"
#include "stock/StockDataCheck.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>

namespace {

// The shop's sizes: 50 thousand items with four card lines each, invoice lines to recount from,
// and two hundred parties for the cards, payables and payments.
constexpr int Items = 50000;
constexpr int CardLinesPerItem = 4; // 200 thousand card lines
constexpr int InvoiceLines = 200000;
constexpr int Parties = 200;

// Fills `stock`, `StCard`, `invoice`, the party tables and `CashPaid`.
void fillStockShop(const RawConnection& db) {
    // The fixed seed draws the same prices, pack sizes and quantities on every build. The dates
    // still move with the day the shop is built.
    QRandomGenerator random(20261213);
    const QDate today = QDate::currentDate();
    const auto item = db.prepare(
        "insert into stock (Itemcode, itemname, Batch, TradePrice, Retail, stp, perpr, stax, "
        "Stock, strp, UNT, UNTSale, Pack, cmp, Disc, cdisc, bonp, Fdisc, Loc, opstock, Track) "
        "values (?, ?, 'B1', ?, ?, ?, ?, 0, ?, 0, ?, 0, 'BOX', 1, 0, 10, 0, 0, 'R1', ?, 0)");
    const auto card = db.prepare(
        "insert into StCard (Nbr, sno, dat, Party, Name, Itemcode, itemname, Batch, TP, Retail, "
        "stax, Disc, cdisc, Stock, strp, UNT, Bonus, Total, per, cmp) "
        "values (?, ?, ?, ?, 'PARTY', ?, ?, 'B1', ?, ?, 0, 0, 10, ?, ?, ?, ?, ?, ?, 1)");
    // Pack size 10 is listed twice, so it is drawn twice as often as each other size.
    static const int packSizes[] = {1, 10, 10, 14, 20, 30, 100};
    long long line = 0;
    for (int i = 0; i < Items; ++i) {
        const int units = packSizes[random.bounded(int(std::size(packSizes)))];
        const double trade = checkshop::price(random, 20, 2500);
        const QByteArray code = checkshop::itemCode(i);
        const QByteArray name = QString("ITEM NUMBER %1 TABLETS").arg(i + 1).toUtf8();
        // Retail is the trade price plus 3.5, `stp` plus 2.5 and `perpr` the trade price itself.
        // Stock is 0 to 199 packs and the opening stock 0 to 19.
        RawStep::exec(item.get(), code, name, trade, trade + 3.5, trade + 2.5, trade,
                      random.bounded(200), units, random.bounded(20));
        for (int p = 0; p < CardLinesPerItem; ++p) {
            ++line;
            const int packs = 1 + random.bounded(50);
            RawStep::exec(card.get(), line / 10 + 1, line % 10 + 1,
                          IsoDateText::of(today.addDays(-random.bounded(700))).toUtf8(),
                          1 + random.bounded(Parties), code, name, trade, trade + 3.5, packs,
                          units > 1 ? random.bounded(units) : 0, units, random.bounded(3),
                          trade * packs, trade);
        }
    }
    const auto sold = db.prepare("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, "
                                 "TradePrice, Net) values (?, ?, ?, 'ITEM', ?, 0, 1, 1)");
    // Five lines per invoice (invno i/5+1, Nbr i%5+1) on randomly drawn items, 1 to 10 each.
    for (int i = 0; i < InvoiceLines; ++i)
        RawStep::exec(sold.get(), i / 5 + 1, i % 5 + 1, checkshop::itemCode(random.bounded(Items)),
                      1 + random.bounded(10));
    const auto party = db.prepare("insert into topay (accno, Name, Amt) values (?, ?, ?)");
    const auto liability =
        db.prepare("insert into Liab (Code, Detail, Amount) values (?, 'PARTY (To Pay)', ?)");
    const auto partyNet =
        db.prepare("insert into PartyNet (Accno, dat, Op, Amount) values (?, ?, 0, ?)");
    // Each party owes the same amount in `topay`, `Liab` (its code as text) and today's `PartyNet`
    // row.
    for (int accno = 1; accno <= Parties; ++accno) {
        const double owed = random.bounded(90000);
        RawStep::exec(party.get(), accno, QString("PARTY %1").arg(accno).toUtf8(), owed);
        RawStep::exec(liability.get(), QByteArray::number(accno), owed);
        RawStep::exec(partyNet.get(), accno, IsoDateText::of(today).toUtf8(), owed);
    }
    const auto paid = db.prepare("insert into CashPaid (cardno, Accno, Name, dat, Amount) "
                                 "values (?, ?, 'PARTY', ?, ?)");
    // One payment card per ten card lines: with 200 thousand lines, cards 1 to 20 thousand.
    for (long long n = 1; n <= line / 10; ++n)
        RawStep::exec(paid.get(), n, 1 + random.bounded(Parties), IsoDateText::of(today).toUtf8(),
                      double(random.bounded(5000)));
}

// The shop made once, opened as a workstation opens it.
class StockCheckShop : public ReadBenchShop {
public:
    explicit StockCheckShop(const QString& folder)
        : ReadBenchShop(folder, "stockcheck",
                        [](const RawConnection& db, const QDate&) { fillStockShop(db); }) {}
};

void stockCounters(benchmark::State& state) {
    state.counters["items"] = Items;
    state.counters["card_lines"] = Items * CardLinesPerItem;
}

// Every item tracked, its stock off by a pack so that every recount writes: the worst a
// check meets, as after a day of cards over the whole shop.
void stockCheckEveryItem(benchmark::State& state, StockCheckShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        shop.db().run("update stock set Track=1, Stock=Stock+1");
        state.ResumeTiming();
        // Pausing keeps the shop's update out of the timed part. The check's result must equal
        // Items, or the run is reported as failed.
        if (StockDataCheck(shop.session()).run() != Items)
            state.SkipWithError("not every item was recounted");
    }
    stockCounters(state);
}

// One row of a hundred to repair in `stock` and `StCard`, two thousand items tracked.
void stockCheckUntidy(benchmark::State& state, StockCheckShop& shop) {
    for (auto _ : state) {
        state.PauseTiming();
        const Database db = shop.db();
        // With rowids 1 to 50 thousand, every 25th item is tracked and off by a pack (2 thousand
        // items). Every 100th from 7 loses its name and retail (500 items), as do 2 thousand card
        // lines.
        db.run("update stock set Track=1, Stock=Stock+1 where rowid % 25 = 0");
        db.run("update stock set itemname=null, Retail=null, stax=1.005 where rowid % 100 = 7");
        db.run("update StCard set per=null, TP=TP+0.001 where rowid % 100 = 7");
        state.ResumeTiming();
        StockDataCheck(shop.session()).run();
    }
    // Checked once after all iterations: no card line may still lack its `per`.
    if (shop.db().value("select count(*) from StCard where per is null").toInt() != 0)
        state.SkipWithError("rows are left unrepaired");
    stockCounters(state);
}

using StockMeasure = void (*)(benchmark::State&, StockCheckShop&);

} // namespace

// A first, untimed check brings the shop to a checked state before either measure runs.
void registerAll(StockCheckShop& shop) {
    // The file as a check leaves it: the rules find nothing else.
    StockDataCheck(shop.session()).run();
    // Each measure runs a fixed number of iterations, timed by the wall clock in milliseconds.
    auto add = [&](const char* name, StockMeasure measure, int iterations) {
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
    };
    add("StockCheckEveryItem", stockCheckEveryItem, 3);
    add("StockCheckUntidy", stockCheckUntidy, 3);
}

int main(int argc, char** argv) {
    return runReadBenchmarks<StockCheckShop>(argc, argv, registerAll);
}
