// "Arrange Itemcodes" (ItemCodeArrangement) on a shop of 50 thousand items and a million
// invoice lines: the renumbering in every table in one transaction, and the whole command
// with its checked copy.
#include "MaintenanceBench.h"
#include "data/WriteTransaction.h"
#include "maintenance/ItemCodeArrangement.h"

namespace {

using maintenancebench::CheckBenchShop;

// Every run renames every item and every line: the codes move on with each run's order.
void arrangeCodes(benchmark::State& state, CheckBenchShop& shop) {
    const Database db = shop.db();
    for (auto _ : state) {
        WriteTransaction transaction(db);
        ItemCodeArrangement(shop.session()).arrange(db);
        transaction.commit();
    }
    if (db.value("select count(*) from invoice where Itemcode like 'IT%'").toInt() != 0)
        state.SkipWithError("lines kept their old codes");
    maintenancebench::counters(state);
}

void arrangeCommand(benchmark::State& state, CheckBenchShop& shop) {
    maintenancebench::commandRounds(
        state, shop, [] {}, [&shop] { return ItemCodeArrangement(shop.session()).run(); });
}

} // namespace

int main(int argc, char** argv) {
    return maintenancebench::run(
        argc, argv, [](CheckBenchShop&) {},
        [](CheckBenchShop& shop) {
            maintenancebench::add(shop, "ArrangeItemCodes", arrangeCodes, 3);
            maintenancebench::add(shop, "ArrangeItemCodesCommand", arrangeCommand, 2);
        });
}
