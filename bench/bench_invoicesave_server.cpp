// The save of an invoice (InvoiceSaveFlow on a typed InvoiceSheet) on a shop's database on a
// PostgreSQL server, at ten thousand and a million invoice lines, each next to its floor:
// the same row writes through libpq on a copy of the same database. The server is a private
// cluster of this run, writing as a shop's server does (fsync, synchronous commit).
#include "BenchStart.h"
#include "InvoiceSaveShop.h"
#include "PgStep.h"
#include "RatioReporter.h"
#include "RoundTrips.h"
#include "SaveMeasures.h"
#include "ServerBenchShop.h"
#include "ServerCluster.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/ScriptedPrompter.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterPort.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace InvoiceSaveShop;

// Past this size the shop goes to the server by COPY: the copier's row-by-row inserts would
// take minutes for a million lines, and how the rows arrive does not change the save.
constexpr long long CopiedUpTo = 100000;

// Durable as a shop's server, unless SHOPDESK_BENCH_SERVER=fast asks for the tests' cluster
// without fsync: what the engine itself costs, the disk's waits taken out on both sides.
ServerCluster::Durability durability() {
    const bool fast = qEnvironmentVariable("SHOPDESK_BENCH_SERVER") == "fast";
    if (fast)
        std::fprintf(stderr, "The cluster writes without fsync (SHOPDESK_BENCH_SERVER=fast)\n");
    return fast ? ServerCluster::Durability::Fast : ServerCluster::Durability::Durable;
}

class ServerShops {
public:
    explicit ServerShops(QString folder) : folder(std::move(folder)) {
        if (!cluster.running())
            qFatal("No PostgreSQL cluster could start: %s", qPrintable(cluster.failure()));
    }
    ~ServerShops() { shops.clear(); }
    ServerShops(const ServerShops&) = delete;
    ServerShops& operator=(const ServerShops&) = delete;

    ServerBenchShop& shop(long long lines) {
        std::unique_ptr<ServerBenchShop>& shop = shops[lines];
        if (!shop) {
            shop = std::make_unique<ServerBenchShop>(cluster, folder, QString("save_%1").arg(lines),
                                                     invoiceShop(lines, QDate::currentDate()),
                                                     lines <= CopiedUpTo
                                                         ? ServerBenchShop::Move::ShopCopy
                                                         : ServerBenchShop::Move::Bulk);
            MachineFolder(shop->session().folders().machine()).ensure();
            // "Is the bill in Credit?" is asked of every account sale.
            SettingsStore(shop->db()).write(63, "0");
            shop->makeTwin();
        }
        return *shop;
    }

private:
    QString folder;
    ServerCluster cluster{durability()};
    std::map<long long, std::unique_ptr<ServerBenchShop>> shops;
};

// Why a save failed, as the counter was told.
QByteArray notSaved(const ScriptedPrompter& prompter) {
    QByteArray why = "the invoice was not saved";
    for (const ScriptedPrompter::Call& call : prompter.calls())
        why += ": " + call.text.toUtf8();
    return why;
}

void save(benchmark::State& state, ServerShops& shops, long long accno) {
    ServerBenchShop& shop = shops.shop(state.range(0));
    auto& prompter = static_cast<ScriptedPrompter&>(shop.session().prompter());
    InvoiceSaveFlow saving(shop.session(), [] { return std::unique_ptr<PrinterPort>(); });
    int nextItem = 0;
    auto typed = [&] {
        auto sheet = std::make_unique<InvoiceSheet>(shop.session());
        sheet->setSaving(&saving);
        typeSheet(*sheet, accno, nextItem);
        prompter.clear();
        // Paid at once: the cash book has the sale.
        if (accno != 0)
            prompter.queueAnswer(Prompter::Answer::No);
        return sheet;
    };
    // Two saves before the measure, the second traced: how often a save waits for the server
    // once its statements are prepared, as the floor's are.
    for (const bool traced : {false, true}) {
        const auto sheet = typed();
        bool saved = false;
        const auto saveOnce = [&] { saved = saving.save(*sheet, false); };
        if (traced)
            state.counters["round_trips"] =
                RoundTrips::during(RoundTrips::connectionOf(shop.db().connection()), saveOnce);
        else
            saveOnce();
        if (!saved) {
            state.SkipWithError(notSaved(prompter).constData());
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = typed();
        state.ResumeTiming();
        const bool saved = saving.save(*sheet, false);
        state.PauseTiming();
        const bool whole = saved && sheet->lineCount() == SheetLines;
        sheet.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(notSaved(prompter).constData());
            break;
        }
    }
    state.counters["lines"] = double(state.range(0));
}

// The rows a save writes, by statements prepared once, in one transaction, with the same
// pause for the typing of a sheet as the save's iterations.
void saveFloor(benchmark::State& state, ServerShops& shops, bool account, bool typing) {
    ServerBenchShop& shop = shops.shop(state.range(0));
    PGconn* const db = shop.floor();
    const QByteArray header = shop.prepareFloor(FloorSql::Header);
    const QByteArray line = shop.prepareFloor(FloorSql::Line);
    const QByteArray stock = shop.prepareFloor(FloorSql::Stock);
    const QByteArray reorder = shop.prepareFloor(FloorSql::Reorder);
    const QByteArray batch = shop.prepareFloor(FloorSql::Batch);
    const QByteArray take = shop.prepareFloor(FloorSql::Take);
    const QByteArray cashBook = shop.prepareFloor(FloorSql::CashBook);
    const QByteArray year = shop.prepareFloor(FloorSql::Year);
    const QByteArray settings = shop.prepareFloor(FloorSql::Settings);
    const QByteArray salesman = shop.prepareFloor(FloorSql::Salesman);
    const QByteArray assets = shop.prepareFloor(FloorSql::Assets);
    const QByteArray cash = shop.prepareFloor(FloorSql::Cash);
    const QByteArray ledger = shop.prepareFloor(FloorSql::Ledger);
    const QByteArray net = shop.prepareFloor(FloorSql::Net);
    const QByteArray today = IsoDateText::of(QDate::currentDate()).toUtf8();
    long long invno = PgStep::integer(db, "select max(invno) from invpar");
    long long sno = PgStep::integer(db, "select max(sno) from cashinhand");
    const long long salesmanRow = PgStep::integer(db, "select max(rowid) from salemansale");
    long long nbr = PgStep::integer(db, "select max(nbr) from accdet where accno=7");
    int nextItem = 0;
    int typedItem = 0;
    double balance = 0;
    auto writeInvoice = [&] {
        const double amount = 250;
        shop.beginFloor();
        PgStep::exec(db, header, today, ++invno, account ? Buyer : 1LL, amount, amount);
        for (int i = 0; i < SheetLines; ++i) {
            const int quantity = 1 + i % 4;
            PgStep::exec(db, stock, quantity, nextItem + 1LL);
            PgStep::exec(db, line, i + 1, itemCode(nextItem), 25.0, invno, 25.0, quantity);
            PgStep::exec(db, reorder, quantity, nextItem + 1LL);
            PgStep::exec(db, batch, quantity, nextItem + 1LL);
            PgStep::exec(db, take, invno, i + 1, itemCode(nextItem), quantity);
            nextItem = (nextItem + 1) % Items;
        }
        PgStep::exec(db, year, 40.0, amount);
        PgStep::exec(db, salesman, amount, salesmanRow);
        PgStep::exec(db, settings, QByteArray("40.00"));
        PgStep::exec(db, assets, 12345.0);
        if (account) {
            PgStep::exec(db, cash, today, Buyer, invno, amount);
            PgStep::exec(db, ledger, today, Buyer, amount, invno, amount, ++nbr);
            PgStep::exec(db, net, Buyer, today, amount, amount);
        }
        balance += amount;
        PgStep::exec(db, cashBook, ++sno, invno, today, amount, balance);
        shop.commitFloor();
    };
    state.counters["round_trips"] = RoundTrips::during(db, writeInvoice);
    for (auto _ : state) {
        if (typing) {
            state.PauseTiming();
            {
                InvoiceSheet sheet(shop.session());
                typeSheet(sheet, account ? Buyer : 0, typedItem);
            }
            state.ResumeTiming();
        }
        writeInvoice();
    }
    state.counters["lines"] = double(state.range(0));
}

void registerAll(ServerShops& shops, bool minTimeGiven) {
    registerSaveMeasures(shops, minTimeGiven, save, saveFloor, Buyer);
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<ServerShops>(argc, argv, registerAll);
}
