// Credit and debt on a shop of 3000 customers, 200 parties and a million account entries:
// opening the window's lists and each posting (each under 50 ms asked), and the balance
// sheet's refresh (under half a second asked).
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "RatioReporter.h"
#include "ReadBenchShop.h"

#include "accounts/BalanceSheet.h"
#include "accounts/CustomerAccounts.h"
#include "accounts/Expenses.h"
#include "accounts/PartyAccounts.h"
#include "base/Rounding.h"

#include <benchmark/benchmark.h>

namespace {

// A million customer entries, spread over the accounts in turn.
constexpr long long CustomerEntries = 1000000;
// A hundred thousand party entries, spread the same way.
constexpr long long PartyEntries = 100000;

// Every customer's and party's account, with running balances as the program keeps them, on
// top of the data check's shop (50 thousand items, a million invoice lines).
void fillAccounts(const RawConnection& db, const QDate& today) {
    // A fixed seed gives the same entries on every fill.
    QRandomGenerator random(20261213);
    const auto entry = db.prepare("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, "
                                  "Debit, Bal, invno) values (?, ?, ?, ?, ?, ?, ?, ?, 0)");
    constexpr int Customers = checkshop::Customers;
    // Indexed by account number: each account's entries are numbered 1, 2, 3 in order.
    QList<long long> nbr(Customers + 1, 0);
    QList<double> balance(Customers + 1, 0);
    for (long long i = 0; i < CustomerEntries; ++i) {
        // i % (Customers - 3) runs 0 to Customers - 4, so the accounts cycle from 4 to Customers
        // and accounts 1 to 3 get none.
        const int accno = 4 + int(i % (Customers - 3));
        // The amount ranges from 0.00 to 7999.99.
        const double amount = random.bounded(800000) / 100.0;
        const bool sale = random.bounded(2) == 0;
        // Each running balance is rounded to two places at every step, so the stored Bal matches
        // the running balance as the program keeps it.
        balance[accno] = Rounding::formattedValue(balance[accno] + (sale ? amount : -amount), 2);
        // The dates spread over 1000 days: at i = 0 the offset is 1000 days back, and the last
        // entry, at an offset of 1 * 1000 / 1000000 = 0, falls on today.
        const QByteArray date =
            IsoDateText::of(today.addDays(-(CustomerEntries - i) * 1000 / CustomerEntries))
                .toUtf8();
        // A sale puts its amount in Curramt and a receipt puts it in Debit; Credit is always zero
        // and invno is zero.
        RawStep::exec(entry.get(), accno, ++nbr[accno], date,
                      QByteArray(sale ? "Invoice" : "Cash Received"), sale ? amount : 0.0, 0.0,
                      sale ? 0.0 : amount, balance[accno]);
    }
    // Each customer's Balance becomes the last running balance of its entries.
    const auto customer = db.prepare("update customer set Balance=? where accno=?");
    for (int accno = 4; accno <= Customers; ++accno)
        RawStep::exec(customer.get(), balance[accno], accno);

    const auto partyEntry = db.prepare("insert into PartyDet (AccNo, sno, Dat, Detail, Nbr, "
                                       "CurrAmt, Debit, credit, Bal) values (?, ?, ?, ?, 0, ?, "
                                       "0, ?, ?)");
    constexpr int Parties = checkshop::Parties;
    QList<long long> sno(Parties + 1, 0);
    QList<double> owed(Parties + 1, 0);
    for (long long i = 0; i < PartyEntries; ++i) {
        // The parties cycle from 1 to Parties, so every party gets entries.
        const int accno = 1 + int(i % Parties);
        const double amount = random.bounded(900000) / 100.0;
        const bool card = random.bounded(2) == 0;
        // A card entry adds to what is owed and a payment subtracts from it.
        owed[accno] = Rounding::formattedValue(owed[accno] + (card ? amount : -amount), 2);
        const QByteArray date =
            IsoDateText::of(today.addDays(-(PartyEntries - i) * 1000 / PartyEntries)).toUtf8();
        // A card entry puts its amount in CurrAmt and a payment puts it in credit; Debit and Nbr
        // stay zero.
        RawStep::exec(partyEntry.get(), accno, ++sno[accno], date,
                      QByteArray(card ? "Card" : "Amount Paid"), card ? amount : 0.0,
                      card ? 0.0 : amount, owed[accno]);
    }
    // Each party's Amt in topay becomes its last running balance.
    const auto party = db.prepare("update topay set Amt=? where accno=?");
    for (int accno = 1; accno <= Parties; ++accno)
        RawStep::exec(party.get(), owed[accno], accno);
}

class CreditDebtShop : public ReadBenchShop {
public:
    explicit CreditDebtShop(const QString& folder)
        : ReadBenchShop(folder, "creditdebt", [](const RawConnection& db, const QDate& today) {
              checkshop::fill(db);
              fillAccounts(db, today);
          }) {}
};

void openCustomers(benchmark::State& state, CreditDebtShop& shop) {
    // The account list is built once; only load is timed.
    const CustomerAccounts customers(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(customers.load());
}

void openParties(benchmark::State& state, CreditDebtShop& shop) {
    const PartyAccounts parties(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(parties.load());
}

// The Expenses object is built inside the loop, so its construction is timed along with open.
void openExpenses(benchmark::State& state, CreditDebtShop& shop) {
    for (auto _ : state) {
        Expenses expenses(shop.session());
        benchmark::DoNotOptimize(expenses.open());
    }
}

void customerSave(benchmark::State& state, CreditDebtShop& shop) {
    CustomerAccounts customers(shop.session());
    // The account steps by 997 within 4 to Customers: from 4 the next is 4 + 1001 % (Customers -
    // 3), which is 1005 for any Customers above 1004.
    long long accno = 4;
    for (auto _ : state) {
        const AccountSaved saved =
            customers.save({QString::number(accno), "CUSTOMER", "Bench", "1", "25.50", "10"});
        benchmark::DoNotOptimize(saved);
        accno = 4 + (accno + 997) % (checkshop::Customers - 3);
    }
}

void partySave(benchmark::State& state, CreditDebtShop& shop) {
    PartyAccounts parties(shop.session());
    long long accno = 1;
    for (auto _ : state) {
        const AccountSaved saved =
            parties.save({QString::number(accno), "PARTY", "Bench", "1", "40", "0"});
        // A refused party save fails the benchmark, while customerSave only keeps its result.
        if (!saved.saved)
            state.SkipWithError("the party's save was refused");
        // From party 1 the next is 1 + 38 % Parties, which is 39 for any Parties above 38; the
        // step stays within 1 to Parties.
        accno = 1 + (accno + 37) % checkshop::Parties;
    }
}

void expenseSave(benchmark::State& state, CreditDebtShop& shop) {
    Expenses expenses(shop.session());
    // open runs once before the loop, so each run times only a save.
    expenses.open();
    for (auto _ : state) {
        const Expenses::Saved saved =
            expenses.save({QString(), "1", "SHOP", QDate::currentDate(), "Tea", "120"});
        benchmark::DoNotOptimize(saved);
    }
}

void balanceSheetRefresh(benchmark::State& state, CreditDebtShop& shop) {
    // The sheet is built once; each run times a full refresh.
    BalanceSheet sheet(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.refresh());
}

using Measure = void (*)(benchmark::State&, CreditDebtShop&);

void registerAll(CreditDebtShop& shop) {
    // Seven measures, each given the shop by reference, with the same units and minimum time.
    const QList<std::pair<const char*, Measure>> measures{
        {"OpenCustomers", openCustomers},
        {"OpenParties", openParties},
        {"OpenExpenses", openExpenses},
        {"CustomerSave", customerSave},
        {"PartySave", partySave},
        {"ExpenseSave", expenseSave},
        {"BalanceSheetRefresh", balanceSheetRefresh},
    };
    for (const auto& [name, measure] : measures)
        benchmark::RegisterBenchmark(name, measure, std::ref(shop))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1);
}

} // namespace

int main(int argc, char** argv) {
    return runReadBenchmarks<CreditDebtShop>(argc, argv, registerAll);
}
