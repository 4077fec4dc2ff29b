// "Test  and Correct the Data" (DataTest) on a shop of 50 thousand items and a million invoice
// lines: its corrections in one transaction, and the whole command with its checked copy.
#include "MaintenanceBench.h"
#include "books/RowRepair.h"
#include "data/WriteTransaction.h"
#include "maintenance/DataTest.h"

namespace {

using maintenancebench::CheckBenchShop;

// The corrections in one transaction, committed.
void correctOnce(CheckBenchShop& shop) {
    const Database db = shop.db();
    WriteTransaction transaction(db);
    QString failed;
    DataTest(shop.session()).correct(db, failed);
    transaction.commit();
}

// The corrections alone, one row in a hundred of the big tables to correct.
void dataTestCorrections(benchmark::State& state, CheckBenchShop& shop) {
    const Database db = shop.db();
    RowRepair::prepare(db);
    for (auto _ : state) {
        state.PauseTiming();
        shop.untidy();
        state.ResumeTiming();
        correctOnce(shop);
    }
    if (db.value("select count(*) from invoice where Qty is null").toInt() != 0)
        state.SkipWithError("rows are left uncorrected");
    maintenancebench::counters(state);
}

// The command as the shop keeper runs it: the password, the checked copy of the shop, the
// question, the corrections.
void dataTestCommand(benchmark::State& state, CheckBenchShop& shop) {
    maintenancebench::commandRounds(
        state, shop, [&shop] { shop.untidy(); },
        [&shop] { return DataTest(shop.session()).run(); });
}

} // namespace

int main(int argc, char** argv) {
    return maintenancebench::run(
        argc, argv,
        // A shop as the data test finds it after an earlier one: little to correct.
        [](CheckBenchShop& shop) {
            RowRepair::prepare(shop.db());
            correctOnce(shop);
        },
        [](CheckBenchShop& shop) {
            maintenancebench::add(shop, "DataTestCorrections", dataTestCorrections, 3);
            maintenancebench::add(shop, "DataTestCommand", dataTestCommand, 2);
        });
}
