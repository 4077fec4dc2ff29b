// The save of an invoice (InvoiceSaveFlow on a typed InvoiceSheet) on shops of ten thousand
// and a million invoice lines, each next to its floor: the same row writes through the
// bare C API on an identical file.
#include "BenchShop.h"
#include "BenchStart.h"
#include "RatioReporter.h"
#include "RawStep.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/ScriptedPrompter.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterPort.h"

#include <QDate>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Items = 2000;
constexpr int Customers = 300;
constexpr int LinesPerInvoice = 5;
constexpr int InvoicesPerDay = 200;
// One in three invoices is an account sale.
constexpr int AccountEvery = 3;
constexpr int SheetLines = 10;
constexpr long long Buyer = 7; // past the counter accounts 1 to 3

QByteArray itemCode(int item) {
    return QString("IT%1").arg(item + 1, 5, 10, QChar('0')).toUtf8();
}

// A shop with `lines` invoice lines of five to an invoice over the days up to today, a
// third of them account sales with their Cash, ledger and custNet rows, the cash book,
// the reorder list, the salesman's days and the year report.
BenchShop::Fill invoiceShop(long long lines, QDate today) {
    return [=](const RawConnection& db) {
        QRandomGenerator random{quint32(lines)};
        const long long invoices = lines / LinesPerInvoice;
        const long long days = std::max(1LL, invoices / InvoicesPerDay);
        const auto item =
            db.prepare("insert into stock (Itemcode, itemname, stp, perpr, UNT, "
                       "stax, Stock, strp, Fdisc, Loc, Retail, form, cmp, Pack) "
                       "values (?, ?, ?, ?, 10, 0, 1000000, 0, 0, 'R1', ?, 0, 1, '')");
        const auto reorder =
            db.prepare("insert into PerOrder (Itemcode, ItemName, Qty, Per) values (?, ?, ?, 0)");
        for (int i = 0; i < Items; ++i) {
            const double cost = 20 + random.bounded(2000);
            const QByteArray name = QString("ITEM NUMBER %1").arg(i + 1).toUtf8();
            RawStep::exec(item.get(), itemCode(i), name, cost * 1.2, cost, cost * 1.2);
            RawStep::exec(reorder.get(), itemCode(i), name, 10 + random.bounded(500));
        }
        const auto customer = db.prepare("insert into customer (accno, Name, Address, City, "
                                         "Balance) values (?, ?, 'X', 'Y', 0)");
        for (int accno = 1; accno <= Customers; ++accno)
            RawStep::exec(customer.get(), accno, QString("CUSTOMER %1").arg(accno).toUtf8());
        const auto header = db.prepare(
            "insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, "
            "BillTot, Rec, Sid, compN) values (?, ?, 'x', 0, 'N', 'C', ?, 'A', 0, 0, 0, ?, ?, 0, "
            "'[ bench ]')");
        const auto line = db.prepare(
            "insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, TradePrice, "
            "Disc, Net, invno, totsal, totprof, Qty, Ret, per, cmp) "
            "values (?, 0, 10, 'ITEM', 2, 0, ?, 10, 0, ?, ?, ?, 2, 1, 0, 8, 1)");
        const auto cashBook = db.prepare("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, "
                                         "INC, Out, Bal) values (?, 1, 'Sale', ?, ?, ?, 0, ?)");
        const auto cash = db.prepare(
            "insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, 'N', ?, ?)");
        const auto ledger = db.prepare("insert into AccDet (Dat, accno, Curramt, invno, Detail, "
                                       "Credit, Debit, nbr, Bal) values (?, ?, ?, ?, 'Invoice', 0, "
                                       "?, ?, 0)");
        const auto net = db.prepare("insert into custNet (Accno, Dat, Sale, Loan, Cash, Return, "
                                    "Net, Op) values (?, ?, ?, 0, ?, 0, 0, 0)");
        std::map<long long, long long> nbr;
        double balance = 0;
        for (long long invno = 1; invno <= invoices; ++invno) {
            const QByteArray date =
                IsoDateText::of(today.addDays(-(days - 1) + (invno - 1) / InvoicesPerDay)).toUtf8();
            const bool account = invno % AccountEvery == 0;
            const long long accno = account ? 4 + random.bounded(Customers - 3) : 1;
            const double amount = 10.0 * LinesPerInvoice;
            RawStep::exec(header.get(), date, invno, accno, amount, amount);
            for (int n = 1; n <= LinesPerInvoice; ++n)
                RawStep::exec(line.get(), n, itemCode(random.bounded(Items)), 10.0, invno, 10.0);
            balance += amount;
            RawStep::exec(cashBook.get(), invno, invno, date, amount, balance);
            if (account) {
                RawStep::exec(cash.get(), date, accno, invno, amount);
                RawStep::exec(ledger.get(), date, accno, amount, invno, amount, ++nbr[accno]);
                RawStep::exec(net.get(), accno, date, amount, amount);
            }
        }
        const auto salesman =
            db.prepare("insert into salemansale (sid, dat, Sal, Total) values (0, ?, 0, 0)");
        for (long long day = days - 1; day >= 0; --day)
            RawStep::exec(salesman.get(), IsoDateText::of(today.addDays(-day)).toUtf8());
        db.exec(QString("insert into YearRep (mont, Yr, Sale, Profit, csale, cprofit, Assets, "
                        "Liab, Exp) values (%1, %2, 0, 0, 0, 0, 0, 0, 0)")
                    .arg(today.month())
                    .arg(today.year()));
        db.exec("insert into assets (Code, Detail, Amount) values ('0', 'Total Stock', 0)");
    };
}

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

// Ten distinct items a sheet, the next ten each time.
void typeSheet(InvoiceSheet& sheet, long long accno, int& nextItem) {
    sheet.setText(SheetBox::Account, accno == 0 ? QString() : QString::number(accno));
    if (accno == 0) {
        sheet.leaveAccount();
        sheet.enterCustomerName();
    } else {
        sheet.enterAccount();
    }
    for (int i = 0; i < SheetLines; ++i) {
        sheet.setText(SheetBox::Code, QString::fromUtf8(itemCode(nextItem)));
        nextItem = (nextItem + 1) % Items;
        sheet.enterCode();
        sheet.enterPrice();
        sheet.setText(SheetBox::Quantity, QString::number(1 + i % 4));
        sheet.enterQuantity();
        sheet.enterDiscount();
    }
}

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
        if (!saved || sheet->lineCount() != SheetLines)
            state.SkipWithError("the invoice was not saved");
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(state.range(0));
}

void saveCounterSale(benchmark::State& state, BenchFiles& files) {
    save(state, files, 0);
}

void saveAccountSale(benchmark::State& state, BenchFiles& files) {
    save(state, files, Buyer);
}

// The rows a save writes, by statements prepared once, in one transaction. `typing` pauses
// each iteration for the typing of a sheet, as the save's iterations pause: a disk that
// stalls now and then stalls as often per iteration for both, and the caches are as cold.
void saveFloor(benchmark::State& state, BenchFiles& files, bool account, bool typing = true) {
    BenchShop& shop = files.shop(state.range(0));
    const auto header = shop.prepareFloor(
        "insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, "
        "BillTot, Rec, Sid, compN) values (?, ?, 'x', 0, 'N', 'C', ?, 'A', 0, 0, 0, ?, ?, 0, "
        "'[ bench ]')");
    const auto line = shop.prepareFloor(
        "insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, TradePrice, "
        "Disc, Net, invno, totsal, totprof, Qty, Ret, per, cmp) "
        "values (?, 0, 10, 'ITEM', 2, 0, ?, 10, 0, ?, ?, ?, 2, ?, 0, 8, 1)");
    const auto stock = shop.prepareFloor(
        "update stock set Stock=Stock-?, strp=0, UNTSale=0, Track=1 where rowid=?");
    const auto reorder = shop.prepareFloor("update PerOrder set Qty=Qty+? where rowid=?");
    const auto cashBook =
        shop.prepareFloor("insert into CashinHand (SNO, Loc, Detail, Inv_Card, "
                          "dat, INC, Out, Bal) values (?, 1, 'Sale', ?, ?, ?, 0, ?)");
    const auto year =
        shop.prepareFloor("update YearRep set Profit=Profit+?, Sale=Sale+? where rowid=1");
    const auto settings = shop.prepareFloor("update info set valu=? where Nbr=3");
    const auto salesman = shop.prepareFloor("update salemansale set Sal=Sal+? where rowid=?");
    const auto assets = shop.prepareFloor("update assets set Amount=? where rowid=1");
    const auto cash = shop.prepareFloor(
        "insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, 'N', ?, ?)");
    const auto ledger = shop.prepareFloor("insert into AccDet (Dat, accno, Curramt, invno, Detail, "
                                          "Credit, Debit, nbr, Bal) values (?, ?, ?, ?, 'Invoice', "
                                          "0, ?, ?, 0)");
    const auto net = shop.prepareFloor("insert into custNet (Accno, Dat, Sale, Loan, Cash, Return, "
                                       "Net, Op) values (?, ?, ?, 0, ?, 0, 0, 0)");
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

void saveCounterSaleFloor(benchmark::State& state, BenchFiles& files) {
    saveFloor(state, files, false);
}

void saveAccountSaleFloor(benchmark::State& state, BenchFiles& files) {
    saveFloor(state, files, true);
}

// The floor's transactions back to back, without the pause: the yardstick of earlier runs.
void saveCounterSaleFloorBackToBack(benchmark::State& state, BenchFiles& files) {
    saveFloor(state, files, false, false);
}

void saveAccountSaleFloorBackToBack(benchmark::State& state, BenchFiles& files) {
    saveFloor(state, files, true, false);
}

using Measure = void (*)(benchmark::State&, BenchFiles&);

void registerAll(BenchFiles& files, bool minTimeGiven) {
    auto add = [&](const char* name, Measure measure, long long lines) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, measure, std::ref(files));
        // Real time: a commit waits on the disk, which CPU time does not see.
        benchmark->Arg(lines)->ArgName("lines")->Unit(benchmark::kMicrosecond)->UseRealTime();
        if (!minTimeGiven)
            benchmark->MinTime(3);
    };
    for (const long long lines : {10000LL, 1000000LL}) {
        add("SaveCounterSale", saveCounterSale, lines);
        add("SaveCounterSaleFloor", saveCounterSaleFloor, lines);
        add("SaveAccountSale", saveAccountSale, lines);
        add("SaveAccountSaleFloor", saveAccountSaleFloor, lines);
        add("SaveCounterSaleFloorBackToBack", saveCounterSaleFloorBackToBack, lines);
        add("SaveAccountSaleFloorBackToBack", saveAccountSaleFloorBackToBack, lines);
    }
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<BenchFiles>(argc, argv, registerAll);
}
