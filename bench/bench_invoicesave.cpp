// The save of an invoice (InvoiceSaveFlow on a typed InvoiceSheet) on shops of ten thousand
// and a million invoice lines, each next to its floor: the same row writes through the
// bare C API on an identical file.
#include "BenchShop.h"
#include "BenchStart.h"
#include "InvoiceSaveShop.h"
#include "RatioReporter.h"
#include "RawStep.h"
#include "SaveMeasures.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/ScriptedPrompter.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterPort.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

using namespace InvoiceSaveShop;

class BenchFiles {
public:
    explicit BenchFiles(QString folder) : folder(std::move(folder)) {}

    BenchShop& shop(long long lines) {
        std::unique_ptr<BenchShop>& shop = shops[lines];
        if (!shop) {
            shop = std::make_unique<BenchShop>(folder, QString("save-%1").arg(lines),
                                               invoiceShop(lines, QDate::currentDate()));
            MachineFolder(shop->session().folders().machine()).ensure();
            // "Is the bill in Credit?" is asked of every account sale.
            SettingsStore(shop->db()).write(63, "0");
        }
        return *shop;
    }

private:
    QString folder;
    std::map<long long, std::unique_ptr<BenchShop>> shops;
};

void save(benchmark::State& state, BenchFiles& files, long long accno) {
    BenchShop& shop = files.shop(state.range(0));
    auto& prompter = static_cast<ScriptedPrompter&>(shop.session().prompter());
    InvoiceSaveFlow saving(shop.session(), [] { return std::unique_ptr<PrinterPort>(); });
    int nextItem = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<InvoiceSheet>(shop.session());
        sheet->setSaving(&saving);
        typeSheet(*sheet, accno, nextItem);
        prompter.clear();
        // Paid at once: the cash book has the sale.
        if (accno != 0)
            prompter.queueAnswer(Prompter::Answer::No);
        state.ResumeTiming();
        const bool saved = saving.save(*sheet, false);
        state.PauseTiming();
        const bool whole = saved && sheet->lineCount() == SheetLines;
        sheet.reset();
        state.ResumeTiming();
        // After the timing resumes: a skipped measure may not resume it again.
        if (!whole) {
            state.SkipWithError("the invoice was not saved");
            break;
        }
    }
    state.counters["lines"] = double(state.range(0));
}

// The rows a save writes, by statements prepared once, in one transaction. `typing` pauses
// each iteration for the typing of a sheet, as the save's iterations pause: a disk that
// stalls now and then stalls as often per iteration for both, and the caches are as cold.
void saveFloor(benchmark::State& state, BenchFiles& files, bool account, bool typing) {
    BenchShop& shop = files.shop(state.range(0));
    const auto header = shop.prepareFloor(FloorSql::Header);
    const auto line = shop.prepareFloor(FloorSql::Line);
    const auto stock = shop.prepareFloor(FloorSql::Stock);
    const auto reorder = shop.prepareFloor(FloorSql::Reorder);
    const auto batch = shop.prepareFloor(FloorSql::Batch);
    const auto take = shop.prepareFloor(FloorSql::Take);
    const auto cashBook = shop.prepareFloor(FloorSql::CashBook);
    const auto year = shop.prepareFloor(FloorSql::Year);
    const auto settings = shop.prepareFloor(FloorSql::Settings);
    const auto salesman = shop.prepareFloor(FloorSql::Salesman);
    const auto assets = shop.prepareFloor(FloorSql::Assets);
    const auto cash = shop.prepareFloor(FloorSql::Cash);
    const auto ledger = shop.prepareFloor(FloorSql::Ledger);
    const auto net = shop.prepareFloor(FloorSql::Net);
    const QByteArray today = IsoDateText::of(QDate::currentDate()).toUtf8();
    long long invno = *shop.floor().integer("select max(invno) from invpar");
    long long sno = *shop.floor().integer("select max(SNO) from CashinHand");
    const long long salesmanRow = *shop.floor().integer("select max(rowid) from salemansale");
    long long nbr = *shop.floor().integer("select max(nbr) from AccDet where accno=7");
    int nextItem = 0;
    int typedItem = 0;
    double balance = 0;
    for (auto _ : state) {
        if (typing) {
            state.PauseTiming();
            {
                InvoiceSheet sheet(shop.session());
                typeSheet(sheet, account ? Buyer : 0, typedItem);
            }
            state.ResumeTiming();
        }
        const double amount = 250;
        shop.beginFloor();
        RawStep::exec(header.get(), today, ++invno, account ? Buyer : 1LL, amount, amount);
        for (int i = 0; i < SheetLines; ++i) {
            const int quantity = 1 + i % 4;
            RawStep::exec(stock.get(), quantity, nextItem + 1LL);
            RawStep::exec(line.get(), i + 1, itemCode(nextItem), 25.0, invno, 25.0, quantity);
            RawStep::exec(reorder.get(), quantity, nextItem + 1LL);
            RawStep::exec(batch.get(), quantity, nextItem + 1LL);
            RawStep::exec(take.get(), invno, i + 1, itemCode(nextItem), quantity);
            nextItem = (nextItem + 1) % Items;
        }
        RawStep::exec(year.get(), 40.0, amount);
        RawStep::exec(salesman.get(), amount, salesmanRow);
        RawStep::exec(settings.get(), QByteArray("40.00"));
        RawStep::exec(assets.get(), 12345.0);
        if (account) {
            RawStep::exec(cash.get(), today, Buyer, invno, amount);
            RawStep::exec(ledger.get(), today, Buyer, amount, invno, amount, ++nbr);
            RawStep::exec(net.get(), Buyer, today, amount, amount);
        }
        balance += amount;
        RawStep::exec(cashBook.get(), ++sno, invno, today, amount, balance);
        shop.commitFloor();
    }
    state.counters["lines"] = double(state.range(0));
}

void registerAll(BenchFiles& files, bool minTimeGiven) {
    registerSaveMeasures(files, minTimeGiven, save, saveFloor, Buyer);
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<BenchFiles>(argc, argv, registerAll);
}
