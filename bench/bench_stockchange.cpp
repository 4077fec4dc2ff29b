// The stock change window (Ctrl+S) on a shop of 50 thousand items: the window opened and its
// company list painted, a first letter typed into the list's search and the search emptied
// again, each measured at the window (the list's rows painted). Each beside its floor: the same
// rows read back to back by one plain statement. And the code tab's counters alone.
#include "BenchStart.h"
#include "ReadBenchShop.h"

#include "stock/windows/CompanyItemsTab.h"
#include "stock/windows/StockChangeWindow.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Items = 50000;
constexpr int Companies = 120;

// Item names of a real shop's spread of first letters: a word of the list, a strength, a form.
void fillItems(const RawConnection& db, const QDate&) {
    static const char* const words[] = {
        "AMOXIL",    "BRUFEN",    "CALPOL",   "DISPRIN", "ENTAMIZOLE", "FLAGYL", "GRAVINATE",
        "HYDRYLLIN", "IBUPROFEN", "KLARICID", "LEFLOX",  "MOTILIUM",   "NEXUM",  "OMEPRAZOLE",
        "PANADOL",   "RISEK",     "SURBEX",   "TAGAMET", "VENTOLIN",   "ZANTAC"};
    static const char* const forms[] = {"TABLETS", "SYRUP", "CAPSULES", "DROPS", "INJECTION"};
    QRandomGenerator random(20261214);
    const auto company = db.prepare("insert into Company (SNO, Name) values (?, ?)");
    for (int c = 1; c <= Companies; ++c)
        RawStep::exec(company.get(), c, QString("COMPANY %1").arg(c).toUtf8());
    const auto item = db.prepare(
        "insert into stock (Itemcode, itemname, Batch, TradePrice, Retail, stp, perpr, stax, "
        "Stock, strp, UNT, UNTSale, Pack, cmp, Disc, cdisc, bonp, Fdisc, Loc, opstock, Track) "
        "values (?, ?, 'B1', ?, ?, ?, ?, 0, ?, 0, 10, 0, 'BOX', ?, 0, 10, 0, 0, 'R1', 0, 0)");
    for (int i = 0; i < Items; ++i) {
        const double trade = 20 + random.bounded(250000) / 100.0;
        const QString name = QString("%1 %2MG %3 %4")
                                 .arg(words[random.bounded(int(std::size(words)))])
                                 .arg(10 * (1 + random.bounded(50)))
                                 .arg(forms[random.bounded(int(std::size(forms)))])
                                 .arg(i);
        RawStep::exec(item.get(), QString("S%1").arg(i + 1, 5, 10, QChar('0')).toUtf8(),
                      name.toUtf8(), trade, trade + 3.5, trade + 2.5, trade, random.bounded(200),
                      1 + random.bounded(Companies));
    }
}

class ChangeShop : public ReadBenchShop {
public:
    explicit ChangeShop(const QString& folder) : ReadBenchShop(folder, "stockchange", fillItems) {}
};

void painted(StockChangeWindow& window) {
    benchmark::DoNotOptimize(window.itemGrid()->viewport()->grab());
}

void search(StockChangeWindow& window, const QString& typed) {
    window.searchBox()->setText(typed);
    window.companyTab()->showItems();
    painted(window);
}

// From Ctrl+S to the window shown with its company list painted.
void open(benchmark::State& state, ChangeShop& shop) {
    for (auto _ : state) {
        StockChangeWindow window(shop.session());
        window.resize(1300, 700);
        window.tabs()->setCurrentIndex(1);
        window.show();
        painted(window);
        state.counters["rows"] = window.itemGrid()->rowCount();
    }
}

// A first letter typed into the search, then the search emptied again: each key's rows
// painted, measured apart.
void typing(benchmark::State& state, ChangeShop& shop, bool emptying) {
    StockChangeWindow window(shop.session());
    window.resize(1300, 700);
    window.tabs()->setCurrentIndex(1);
    window.show();
    painted(window);
    for (auto _ : state) {
        if (emptying) {
            state.PauseTiming();
            search(window, "P");
            state.ResumeTiming();
            search(window, {});
        } else {
            state.PauseTiming();
            search(window, {});
            state.ResumeTiming();
            search(window, "P");
        }
    }
    state.counters["rows"] = window.itemGrid()->rowCount();
}

// The floor of a key: the page the list shows, read by one plain statement.
void pageFloor(benchmark::State& state, ChangeShop& shop, const QString& prefix) {
    const Database db(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db.rows("select Itemcode, itemname, Retail, perpr, TradePrice, stp, bonp, Stock, "
                    "strp, cmp, stax, cdisc, Pack, Batch, UNT, Fdisc, MinQty from stock where "
                    "itemname like ? order by itemname limit 100",
                    {prefix + '%'})
                .size());
}

// The floor of the opening: what it reads, the list's company name and its first page, each
// by one plain statement.
void openFloor(benchmark::State& state, ChangeShop& shop) {
    const Database db(shop.session());
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.value("select Name from Company where SNO=1000").toString());
        benchmark::DoNotOptimize(db.rows("select * from stock order by itemname limit 100").size());
    }
}

// The code tab's counters, read when the tab first comes up.
void counters(benchmark::State& state, ChangeShop& shop) {
    StockChangeWindow window(shop.session());
    for (auto _ : state)
        window.codesTab()->showCounters();
}

void registerAll(ChangeShop& shop) {
    auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    add("StockChangeOpen", [&shop](benchmark::State& state) { open(state, shop); });
    add("StockChangeOpenFloor", [&shop](benchmark::State& state) { openFloor(state, shop); });
    add("StockChangeCounters", [&shop](benchmark::State& state) { counters(state, shop); });
    add("StockChangeFirstLetter", [&shop](benchmark::State& state) { typing(state, shop, false); });
    add("StockChangeFirstLetterFloor",
        [&shop](benchmark::State& state) { pageFloor(state, shop, "P"); });
    add("StockChangeEmptySearch", [&shop](benchmark::State& state) { typing(state, shop, true); });
    add("StockChangeEmptySearchFloor",
        [&shop](benchmark::State& state) { pageFloor(state, shop, {}); });
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv, BenchStart::App::Widgets);
    if (!start.flagsUnderstood())
        return 1;
    ChangeShop shop(start.folder());
    registerAll(shop);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
