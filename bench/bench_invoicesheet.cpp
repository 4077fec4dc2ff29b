// The invoice sheet on a shop of 50 thousand items: Enter in a code box until the row is
// filled (by code and by the first letters of a name, through InvoiceSheet as the window
// calls it), the lookup that opens the list, and the totals routine on 500 lines.
#include "BenchStart.h"
#include "InvoiceBenchShop.h"
#include "base/ScriptedPrompter.h"
#include "data/BatchStart.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/ItemLookup.h"
#include "master/FormulaList.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Items = 50000;
constexpr int InvoiceLines = 500;

using Clock = std::chrono::steady_clock;

// Each lookup is timed alone; the median goes into the report beside the mean.
class LookupTimes {
public:
    void add(double seconds) { times.push_back(seconds); }
    double medianMicroseconds() {
        if (times.empty())
            return 0;
        std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
        return times[times.size() / 2] * 1e6;
    }

private:
    std::vector<double> times;
};

void enterTyped(benchmark::State& state, InvoiceBenchShop& shop, const QStringList& typed,
                bool expectList) {
    InvoiceSheet sheet(shop.session());
    LookupTimes times;
    long long listed = 0;
    qsizetype next = 0;
    for (auto _ : state) {
        sheet.setText(SheetBox::Code, typed[next]);
        next = (next + 1) % typed.size();
        const auto start = Clock::now();
        sheet.enterCode();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.add(seconds);
        const bool listOpen = sheet.listMode() != LookupList::Mode::None;
        if (listOpen != expectList || (!listOpen && !sheet.changedRow()))
            state.SkipWithError("The lookup did not find what it should");
        listed += sheet.lookupList().count();
        // Back to an empty row for the next Enter.
        if (listOpen)
            sheet.listEscape();
        sheet.undoRow();
    }
    state.counters["median_us"] = times.medianMicroseconds();
    state.counters["items"] = Items;
    if (expectList)
        state.counters["listed"] =
            benchmark::Counter(double(listed), benchmark::Counter::kAvgIterations);
}

void lookupByCode(benchmark::State& state, InvoiceBenchShop& shop) {
    enterTyped(state, shop, shop.codes(), false);
}

void lookupByNamePrefix(benchmark::State& state, InvoiceBenchShop& shop) {
    enterTyped(state, shop, shop.namePrefixes(), false);
}

// A whole line's entry as the shop keeper types it: the code's Enter, the price's and the
// quantity's, which reads the batches the line would take (the item's own and an earlier one
// that has expired, so the warning line and the question are made too, answered Yes).
void itemEntryWithBatches(benchmark::State& state, InvoiceBenchShop& shop) {
    InvoiceSheet sheet(shop.session());
    LookupTimes times;
    qsizetype next = 0;
    for (auto _ : state) {
        sheet.setText(SheetBox::Code, shop.codes()[next]);
        next = (next + 1) % shop.codes().size();
        const auto start = Clock::now();
        sheet.enterCode();
        sheet.enterPrice();
        sheet.setText(SheetBox::Quantity, "12");
        sheet.enterQuantity();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.add(seconds);
        if (sheet.focus() != SheetBox::Discount)
            state.SkipWithError("The quantity was not taken");
        sheet.undoRow();
    }
    state.counters["median_us"] = times.medianMicroseconds();
    state.counters["items"] = Items;
}

// Every item's stock as one batch, and before it one that expired, of a few units.
void giveBatches(InvoiceBenchShop& shop) {
    const Database db = shop.db();
    WriteTransaction transaction(db);
    BatchStart::fromItems(db);
    db.run("insert into StockBatch (Itemcode, Batch, Exp_Date, Units) select Itemcode, 'OLD', "
           "'2001-01-01', 5 from stock");
    transaction.commit();
}

// Three letters that begin several names: the list of every item they begin.
void lookupOpeningTheList(benchmark::State& state, InvoiceBenchShop& shop) {
    QStringList typed;
    const ItemLookup items(shop.db());
    for (const QString& prefix : shop.namePrefixes()) {
        if (items.find(prefix.left(3)).size() > 1)
            typed << prefix.left(3);
    }
    enterTyped(state, shop, typed, true);
}

// The formula list's item grid: opened (the first page of every item) and refilled for a
// letter typed (the first page of the items it begins).
void formulaItemsOpening(benchmark::State& state, InvoiceBenchShop& shop) {
    const FormulaList list(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(list.items({}).rows.size());
    state.counters["items"] = Items;
}

void formulaItemsTyped(benchmark::State& state, InvoiceBenchShop& shop) {
    const FormulaList list(shop.session());
    const QStringList prefixes = shop.namePrefixes();
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.items(prefixes[next].left(1)).rows.size());
        next = (next + 1) % int(prefixes.size());
    }
    state.counters["items"] = Items;
}

QList<SheetLine> invoiceLines(InvoiceBenchShop& shop) {
    QList<SheetLine> lines;
    QSqlQuery query = shop.db().run(
        "select Itemcode, itemname, stp / UNT, perpr / UNT from stock limit ?", {InvoiceLines});
    while (query.next()) {
        SheetLine line;
        line.code = query.value(0).toString();
        line.name = query.value(1).toString();
        line.quantity = 1 + int(lines.size() % 7);
        line.price = query.value(2).toDouble();
        line.unitCost = query.value(3).toDouble();
        line.discount = 5;
        line.net = SheetLine::netOf(line.price, line.quantity, line.discount, 0);
        line.profit = SheetLine::profitOf(line.net, line.quantity, 0, line.unitCost);
        lines << line;
    }
    return lines;
}

void totalsRoutine(benchmark::State& state, InvoiceBenchShop& shop) {
    InvoiceSheet sheet(shop.session());
    sheet.restoreLines(invoiceLines(shop));
    sheet.chooseDiscount(OverallDiscount::Mode::Percent);
    sheet.setText(SheetBox::Percent, "2.5");
    for (auto _ : state) {
        sheet.recalculate();
        benchmark::DoNotOptimize(sheet.figures().netAmount);
    }
    if (sheet.lineCount() != InvoiceLines)
        state.SkipWithError("The invoice is not full");
    state.counters["lines"] = sheet.lineCount();
}

// The plan the engine uses for the lookup, shown above the figures.
void printLookupPlan(InvoiceBenchShop& shop) {
    QSqlQuery plan =
        shop.db().run("explain query plan " + ItemLookup::findStatement(),
                      {shop.namePrefixes().first() + "%", shop.namePrefixes().first()});
    std::printf("Lookup plan:\n");
    while (plan.next())
        std::printf("  %s\n", qPrintable(plan.value(3).toString()));
    std::fflush(stdout);
}

using Measure = void (*)(benchmark::State&, InvoiceBenchShop&);

void registerAll(InvoiceBenchShop& shop, bool minTimeGiven) {
    auto add = [&](const char* name, Measure measure, bool manual) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, measure, std::ref(shop));
        benchmark->Unit(benchmark::kMicrosecond);
        if (manual)
            benchmark->UseManualTime();
        else
            benchmark->UseRealTime();
        if (!minTimeGiven)
            benchmark->MinTime(2);
    };
    add("LookupByCode", lookupByCode, true);
    add("LookupByNamePrefix", lookupByNamePrefix, true);
    add("LookupOpeningTheList", lookupOpeningTheList, true);
    add("ItemEntryWithBatches", itemEntryWithBatches, true);
    add("TotalsRoutine500Lines", totalsRoutine, false);
    add("FormulaItemsOpening", formulaItemsOpening, false);
    add("FormulaItemsTyped", formulaItemsTyped, false);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    InvoiceBenchShop shop(start.folder(), Items);
    giveBatches(shop);
    printLookupPlan(shop);
    registerAll(shop, start.minTimeGiven());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
