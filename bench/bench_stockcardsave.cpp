// The save of a stock card (a typed StockCard's save, through StockCardPosting) on a shop of
// 50 thousand items and 200 thousand card lines, next to its floor: the same row writes
// through the bare C API on an identical file.
#include "BenchShop.h"
#include "BenchStart.h"
#include "RatioReporter.h"
#include "RawStep.h"
#include "base/IsoDateText.h"
#include "base/ScriptedPrompter.h"
#include "printing/PrinterPort.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"

#include <QDate>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The number of item codes, IT00001 to IT50000, shared by the fill and by both savers.
constexpr int Items = 50000;
constexpr int Parties = 100;
constexpr int CardLines = 20;
// 200000 lines of 20 make 10000 stored cards.
constexpr long long StoredLines = 200000;
// The party typed on each card; the floor's statements write party 7 directly.
constexpr long long Buyer = 7;

// Item codes are one-based and padded to five digits: item 0 gives "IT00001" and item 49999 gives
// "IT50000".
QByteArray itemCode(int item) {
    return QString("IT%1").arg(item + 1, 5, 10, QChar('0')).toUtf8();
}

// Items with a batch each, 10 thousand cards of 20 lines over the days up to today with
// their batches, cash paid and party entries, the parties with their day rows and
// liabilities, and a cash book.
BenchShop::Fill stockShop(QDate today) {
    // The lambda captures today by value; the fixed seed makes every fill identical, which keeps
    // the two benchmarks' files alike.
    return [=](const RawConnection& db) {
        QRandomGenerator random(20240509);
        const auto item = db.prepare(
            "insert into stock (Itemcode, itemname, TradePrice, Retail, stp, perpr, stax, Stock, "
            "strp, UNT, Pack, cmp, Disc, cdisc, bonp, Batch, Loc) "
            "values (?, ?, ?, ?, ?, ?, 0, ?, 0, 10, 10, ?, 0, 0, 0, 'B0', 'R1')");
        for (int i = 0; i < Items; ++i) {
            // Trade prices fall between 20 and 2019, and retail and stp are 1.2 times the trade
            // price.
            const double trade = 20 + random.bounded(2000);
            RawStep::exec(item.get(), itemCode(i), QString("ITEM NUMBER %1").arg(i + 1).toUtf8(),
                          trade, trade * 1.2, trade * 1.2, trade, 10 + random.bounded(200),
                          1 + random.bounded(100));
        }
        const auto party = db.prepare("insert into topay (accno, Name, Amt) values (?, ?, 0)");
        const auto liab =
            db.prepare("insert into Liab (Code, Detail, Amount) values (?, 'PARTY (To Pay)', 0)");
        const auto partyDay =
            db.prepare("insert into PartyNet (Accno, dat, Op, Amount) values (?, ?, 0, 0)");
        const QByteArray day = IsoDateText::of(today).toUtf8();
        // Each of parties 1 to 100 gets a payable row, a liability row whose Code is its number as
        // text, and a day row for today.
        for (int accno = 1; accno <= Parties; ++accno) {
            RawStep::exec(party.get(), accno, QString("PARTY %1").arg(accno).toUtf8());
            RawStep::exec(liab.get(), QByteArray::number(accno));
            RawStep::exec(partyDay.get(), accno, day);
        }
        const auto line = db.prepare(
            "insert into StCard (Nbr, sno, dat, Party, Name, Itemcode, itemname, Batch, EXP_Date, "
            "TP, Retail, stax, Disc, cdisc, Stock, strp, UNT, Bonus, Total, per, cmp) "
            "values (?, ?, ?, ?, 'PARTY', ?, 'Item', ?, '2027-03-01', 100, 120, 0, 0, 0, 10, 0, "
            "10, 0, 1000, 100, 1)");
        const auto batch = db.prepare("insert into Expiry (Itemcode, Batch, Exp_Date, Qty, exp, "
                                      "ABC) values (?, ?, '2027-03-01', 10, '1-Mar-2027', "
                                      "'2027-03-01')");
        const auto paid = db.prepare(
            "insert into CashPaid (cardno, Accno, Name, dat, Amount) values (?, ?, 'P', ?, 20000)");
        const auto entry = db.prepare(
            "insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, credit, Bal) "
            "values (?, ?, ?, ?, 'Card No : ', 20000, 0, 20000, 0)");
        const auto cash = db.prepare("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, "
                                     "INC, Out, Bal) values (?, 1, 'Sale', 0, ?, 100, 0, ?)");
        const long long cards = StoredLines / CardLines;
        // Counts the entries of each party, indexed by party number; index 0 stays unused.
        std::vector<long long> sno(Parties + 1, 0);
        for (long long nbr = 1; nbr <= cards; ++nbr) {
            // Thirty cards share a day, counting back from the newest: card 10000 falls on today,
            // card 9970 one day earlier, and card 1 falls 9999 / 30 = 333 days back.
            const QByteArray date = IsoDateText::of(today.addDays(-(cards - nbr) / 30)).toUtf8();
            const long long accno = 1 + random.bounded(Parties);
            for (int n = 1; n <= CardLines; ++n) {
                const QByteArray code = itemCode(random.bounded(Items));
                const QByteArray batchName = QByteArray("C") + QByteArray::number(nbr);
                RawStep::exec(line.get(), nbr, n, date, accno, code, batchName);
                // Only the even lines get an Expiry row, which makes 10 batches per card.
                if (n % 2 == 0)
                    RawStep::exec(batch.get(), code, batchName);
            }
            RawStep::exec(paid.get(), nbr, accno, date);
            // Each party's entries are numbered 1, 2, … in card order.
            RawStep::exec(entry.get(), accno, ++sno[size_t(accno)], nbr, date);
            // The cash book's balance rises by 100 per card, so card n closes at 100·n.
            RawStep::exec(cash.get(), nbr, date, 100.0 * nbr);
        }
    };
}

class BenchFiles {
public:
    // Builds the shop with today's date, which is the same date the floor writes.
    explicit BenchFiles(QString folder)
        : shop(std::move(folder), "stock", stockShop(QDate::currentDate())) {}
    BenchShop shop;
};

// Puts the text in the cell and presses Enter, as at the form.
void enterUntil(StockCard& card, CardCell cell, const QString& text) {
    card.setText(cell, text);
    card.enter();
}

// Twenty distinct items, each on a new batch, typed as at the form.
void typeCard(StockCard& card, int& nextItem) {
    // The party code comes first, with Enter, before any line is typed.
    card.setPartyCodeText(QString::number(Buyer));
    card.enter();
    for (int i = 0; i < CardLines; ++i) {
        const QString code = QString::fromUtf8(itemCode(nextItem));
        // 7919 and 50000 share no factor, so stepping by 7919 visits all 50000 items before one
        // repeats: 0, 7919, 15838, … Each card's 20 codes are therefore distinct, and so are the
        // batch names made from the stepped value.
        nextItem = (nextItem + 7919) % Items;
        enterUntil(card, CardCell::Code, code);
        enterUntil(card, CardCell::Batch, QString("N%1").arg(nextItem));
        // The bare Enter presses walk past cells without typing, keeping the form's cell order.
        card.enter();                          // retail
        card.enter();                          // company discount
        enterUntil(card, CardCell::TP, "100"); // trade price
        enterUntil(card, CardCell::Stock, QString::number(1 + i % 5));
        enterUntil(card, CardCell::Bon, "0");
        enterUntil(card, CardCell::LUnt, "0");
        card.enter(); // tax
        card.enter(); // discount
        card.enter(); // units
        // Each line ends on its expiry month.
        card.monthEnter(QDate(2027, 3, 1));
    }
}

void saveCard(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.shop;
    // Assumes the shop's session was built with a ScriptedPrompter; its answers are queued before
    // each save.
    auto& prompter = static_cast<ScriptedPrompter&>(shop.session().prompter());
    // The printer factory returns no port.
    StockCardPosting posting(shop.session(), [] { return std::unique_ptr<PrinterPort>(); });
    int nextItem = 0;
    // Building, opening and typing the card, checking it afterwards and destroying it all run with
    // the timer paused, so only save() is measured.
    for (auto _ : state) {
        state.PauseTiming();
        auto card = std::make_unique<StockCard>(shop.session());
        card->setPosting(&posting);
        card->open();
        typeCard(*card, nextItem);
        prompter.clear();
        // Declines the "Credit?" question that save() asks.
        prompter.queueAnswer(Prompter::Answer::No); // "Credit?"
        state.ResumeTiming();
        card->save();
        state.PauseTiming();
        // A save that leaves fewer than 20 lines, or that did not take, fails the benchmark
        // instead of timing a partial write.
        if (!card->saved() || card->lineCount() != CardLines)
            state.SkipWithError("the card was not saved");
        card.reset();
        state.ResumeTiming();
    }
}

// The rows a save writes, by statements prepared once, in one transaction.
void saveCardFloor(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.shop;
    // Each row write that a save makes, prepared once outside the loop; party 7's payable, day and
    // liability rows are reset by their rowid.
    const auto line = shop.prepareFloor(
        "insert into StCard (sno, Nbr, dat, Itemcode, itemname, Retail, Batch, TP, cdisc, per, "
        "Stock, Bonus, Disc, Party, Total, cmp, stax, UNT, strp, EXP_Date, Name) "
        "values (?, ?, ?, ?, 'Item', 120, ?, 100, 0, 100, ?, 0, 0, 7, ?, 1, 0, 10, 0, "
        "'2027-03-01', 'PARTY 7')");
    const auto stock = shop.prepareFloor(
        "update stock set perpr=?, Stock=Stock+?, strp=0, Disc=0, TradePrice=100, bonp=0, stax=0, "
        "Batch=?, stp=120, cmp=1, UNT=10, cdisc=0, Retail=120, EXP_Date='2027-03-01', Pack=10, "
        "Track=1 where rowid=?");
    const auto batch =
        shop.prepareFloor("insert into Expiry (Itemcode, Batch, Qty, Exp_Date, exp, ABC) "
                          "values (?, ?, ?, '2027-03-01', '1-Mar-2027', '2027-03-01')");
    const auto paid = shop.prepareFloor(
        "insert into CashPaid (dat, Accno, Name, cardno, Amount) values (?, 7, 'PARTY 7', ?, ?)");
    const auto entry = shop.prepareFloor(
        "insert into PartyDet (Dat, accno, Curramt, Nbr, Detail, Debit, credit, sno, Bal) "
        "values (?, 7, ?, ?, 'Card No : ', 0, ?, ?, 0)");
    const auto payable = shop.prepareFloor("update topay set Amt=0 where rowid=7");
    const auto day = shop.prepareFloor("update PartyNet set Amount=0 where rowid=7");
    const auto liab = shop.prepareFloor("update Liab set Amount=0 where rowid=7");
    const auto copy = shop.prepareFloor("delete from ChngStock where compN='[ stock ]'");
    const QByteArray today = IsoDateText::of(QDate::currentDate()).toUtf8();
    // Starts far above the 10000 stored cards and the per-party entry numbers, so the new rows
    // follow after the fill's.
    long long nbr = 1000000;
    long long sno = 1000000;
    int nextItem = 0;
    for (auto _ : state) {
        // Each iteration writes one card's rows in a single transaction.
        shop.beginFloor();
        ++nbr;
        double total = 0;
        for (int i = 0; i < CardLines; ++i) {
            // Packs cycle 1 to 5 over the 20 lines, which makes 4 × 15 = 60 packs, and at a trade
            // price of 100 the card's total is 6000.
            const long long packs = 1 + i % 5;
            const QByteArray code = itemCode(nextItem);
            const QByteArray batchName = "N" + QByteArray::number(nextItem);
            RawStep::exec(line.get(), i + 1, nbr, today, code, batchName, packs, 100.0 * packs);
            // Updates stock row nextItem + 1: items were inserted in order, so this is the row
            // that follows the line's code.
            RawStep::exec(stock.get(), 100.0, packs, batchName, nextItem + 1LL);
            RawStep::exec(batch.get(), code, batchName, packs);
            total += 100.0 * packs;
            nextItem = (nextItem + 7919) % Items;
        }
        // The cash paid and the party entry both carry the card's total.
        RawStep::exec(paid.get(), today, nbr, total);
        RawStep::exec(entry.get(), today, total, nbr, total, ++sno);
        RawStep::exec(payable.get());
        RawStep::exec(day.get());
        RawStep::exec(liab.get());
        // Clears the ChngStock rows marked '[ stock ]'.
        RawStep::exec(copy.get());
        shop.commitFloor();
    }
}

using Measure = void (*)(benchmark::State&, BenchFiles&);

// Both measures get the same BenchFiles by reference. The 3-second minimum applies only when the
// command line gave no minimum time of its own.
void registerAll(BenchFiles& files, bool minTimeGiven) {
    auto add = [&](const char* name, Measure measure) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, measure, std::ref(files));
        benchmark->Unit(benchmark::kMicrosecond)->UseRealTime();
        if (!minTimeGiven)
            benchmark->MinTime(3);
    };
    add("SaveStockCard", saveCard);
    add("SaveStockCardFloor", saveCardFloor);
}

} // namespace

// Runs the two benchmarks and reports them side by side with their ratio.
int main(int argc, char** argv) {
    return runBenchmarksWithRatios<BenchFiles>(argc, argv, registerAll);
}
