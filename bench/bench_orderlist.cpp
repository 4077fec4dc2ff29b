// The order list on a shop of 50 thousand items (the data check's shop, items of 120
// companies): the list as the window shows it, each row valued at its item's average cost,
// when every item of the shop has been sold and so sits in the list, and when a few hundred
// do; one company's items by name; and the order form of the whole list.
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "stock/OrderList.h"
#include "stock/OrderListForm.h"

#include <benchmark/benchmark.h>

namespace {

class OrderListBenchShop : public ReadBenchShop {
public:
    explicit OrderListBenchShop(const QString& folder, const QString& name, int every)
        : ReadBenchShop(folder, name, [every](const RawConnection& db, const QDate&) {
              checkshop::fill(db);
              for (int company = 1; company <= 120; ++company)
                  db.exec(QString("insert into Company (SNO, Name) values (%1, 'COMPANY %1')")
                              .arg(company));
              // The invoice save adds every item sold to the list.
              db.exec(QString("insert into PerOrder (Itemcode, ItemName, Qty, Per) select "
                              "Itemcode, itemname, 1 + rowid % 40, 0 from stock where "
                              "rowid % %1 = 0")
                          .arg(every));
          }) {}
};

void showList(benchmark::State& state, OrderListBenchShop& shop) {
    OrderList list(shop.session(), nullptr);
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<OrderList::Shown> shown = list.show();
        rows = shown->rows.size();
        benchmark::DoNotOptimize(shown->value);
    }
    state.counters["rows"] = double(rows);
}

void companyItems(benchmark::State& state, OrderListBenchShop& shop) {
    OrderList list(shop.session(), nullptr);
    qsizetype rows = 0;
    long long company = 0;
    for (auto _ : state) {
        const std::optional<GridContent> items = list.items(1 + company++ % 120);
        rows = items->rows.size();
        benchmark::DoNotOptimize(items->rows.data());
    }
    state.counters["rows"] = double(rows);
}

void orderForm(benchmark::State& state, OrderListBenchShop& shop) {
    OrderList list(shop.session(), nullptr);
    const QList<OrderListRow> rows = list.show()->rows;
    const SettingsStore settings(shop.db());
    const QString name = settings.text(SettingsRow::CompanyName);
    const QString address = settings.text(SettingsRow::ShopAddress);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray form = OrderListForm::text(rows, name, address);
        bytes = form.size();
        benchmark::DoNotOptimize(form.data());
    }
    state.counters["bytes"] = double(bytes);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    OrderListBenchShop everything(start.folder(), "orderlist_all", 1);
    OrderListBenchShop few(start.folder(), "orderlist_few", 125);
    const auto add = [](const char* name, auto&& measure) {
        benchmark::RegisterBenchmark(name, measure)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
    };
    add("ShowList/EveryItem", [&](benchmark::State& state) { showList(state, everything); });
    add("ShowList/400Items", [&](benchmark::State& state) { showList(state, few); });
    add("CompanyItems", [&](benchmark::State& state) { companyItems(state, everything); });
    add("OrderForm/EveryItem", [&](benchmark::State& state) { orderForm(state, everything); });
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
