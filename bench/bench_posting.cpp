// Posting and balance routines on data files of a busy shop's size, each next to its floor:
// the same row writes (or reads) through the bare C API on an identical file.
#include "BenchShop.h"
#include "BenchStart.h"
#include "PostingFills.h"
#include "RatioReporter.h"
#include "books/AccountBalances.h"
#include "books/CashBook.h"
#include "books/CustomerPosting.h"
#include "books/YearReport.h"
#include "data/WriteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

namespace {

// Account 1's line count: the accounts and receipts files are filled with AccountLines *
// (OtherLinesPerAccountLine + 1) = 310,000 lines, with 31 passed as the fill's second argument,
// and the receipt benchmarks report this figure as their "lines" counter.
constexpr long long AccountLines = 10000;
constexpr int OtherLinesPerAccountLine = 30; // about 300 thousand lines of other accounts
// The invoices file is filled with Months months of MonthLines lines each, and the year report
// benchmarks report MonthLines as "month_lines".
constexpr int MonthLines = 30000;
constexpr int Months = 13;

// One counter sale's cash, as the routine and the floor both write it.
constexpr double SaleAmount = 125.5;

// Account 1's lines, with their balances after the first line's Debit has been raised by
// one (`raised`) and after it is back (`original`): each run of the benchmark flips between
// the two, so every line's balance changes every time.
struct AccountLinesFixture {
    // Made on the first call to accountLines and then shared by the routine and the floor
    // benchmarks, so both work on the same rows.
    std::unique_ptr<BenchShop> shop;
    // The line whose Debit is raised and lowered: the first of account 1 in nbr, rowid order.
    long long firstRowid = 0;
    // In the same order as each list in `balances`, so rowids[i] takes balances[k][i].
    QList<long long> rowids;
    std::array<QList<double>, 2> balances; // [0] original, [1] raised
    // Whether this benchmark's last round left the first Debit raised; each round flips its own
    // flag, and the floor keeps a separate one.
    bool routineRaised = false;
    bool floorRaised = false;
};

// Each file is made the first time a benchmark asks for it and kept for the whole run.
class BenchFiles {
public:
    explicit BenchFiles(QString folder) : folder(std::move(folder)) {}

    // One file per row count, made on the first request; the map's operator[] adds an empty
    // pointer the first time, which is then filled. 10,000 rows give the file "cash-10000".
    BenchShop& cash(long long rows) {
        std::unique_ptr<BenchShop>& shop = cashShops[rows];
        if (!shop)
            shop = std::make_unique<BenchShop>(folder, QString("cash-%1").arg(rows),
                                               PostingFills::cashBook(rows, today()));
        return *shop;
    }

    // Only the first call builds the file and reads the lines; later calls hand back the same
    // fixture with its flags as the last benchmark left them.
    AccountLinesFixture& accountLines() {
        if (!lines.shop) {
            lines.shop = std::make_unique<BenchShop>(
                folder, "accounts",
                PostingFills::customerLines(AccountLines * (OtherLinesPerAccountLine + 1),
                                            OtherLinesPerAccountLine + 1, today()));
            readAccountLines();
        }
        return lines;
    }

    // Account 1 as `accountLines` makes it, for receipts that add lines to it run after run.
    BenchShop& receipts() {
        // A file of its own: the receipts add a line to account 1 on every round, which would
        // leave the recalc fixture's rowids and balances behind if the two shared a file.
        if (!receiptShop)
            receiptShop = std::make_unique<BenchShop>(
                folder, "receipts",
                PostingFills::customerLines(AccountLines * (OtherLinesPerAccountLine + 1),
                                            OtherLinesPerAccountLine + 1, today()));
        return *receiptShop;
    }

    BenchShop& invoices() {
        if (!invoiceShop)
            invoiceShop = std::make_unique<BenchShop>(
                folder, "invoices", PostingFills::invoiceMonths(Months, MonthLines, today()));
        return *invoiceShop;
    }

private:
    // The fills and the benchmarks each take the current date on their own.
    static QDate today() { return QDate::currentDate(); }

    // The floor is handed the balances the routine computes, worked out here once.
    void readAccountLines() {
        // nbr, rowid is the order the running balance is carried in, and the order the floor
        // writes in.
        QSqlQuery query = lines.shop->db().run(
            "select rowid, Curramt, Credit, Debit from AccDet where accno=1 order by nbr, rowid");
        std::array<double, 2> carry{0, 0};
        while (query.next()) {
            const long long rowid = query.value(0).toLongLong();
            const double curramt = query.value(1).toDouble();
            // A line adds its Curramt when that is positive and its Credit otherwise: Curramt 0
            // and Credit 100 add 100.
            const double increase = curramt > 0 ? curramt : query.value(2).toDouble();
            const double debit = query.value(3).toDouble();
            if (lines.rowids.isEmpty())
                lines.firstRowid = rowid;
            for (int raised = 0; raised < 2; ++raised) {
                // Only the first line, read while rowids is still empty, takes the extra one. With
                // Credit 100 and Debit 40 its balance is 60 originally and 59 raised, and every
                // later line carries that one-lower figure, so the two lists differ at every line.
                const double decrease = debit + (raised && lines.rowids.isEmpty() ? 1 : 0);
                // Each running balance is rounded to two decimals before it becomes the next
                // line's carry.
                carry[raised] = Rounding::formattedValue(carry[raised] + increase - decrease, 2);
                lines.balances[raised] << carry[raised];
            }
            lines.rowids << rowid;
        }
    }

    QString folder;
    std::map<long long, std::unique_ptr<BenchShop>> cashShops;
    AccountLinesFixture lines;
    std::unique_ptr<BenchShop> invoiceShop;
    std::unique_ptr<BenchShop> receiptShop;
};

// Every round posts one more cash row, so the file grows through the run, and the "rows" counter
// gives the size it started at.
void postCash(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.cash(state.range(0));
    const CashBook cash(shop.db());
    const QDate today = QDate::currentDate();
    const QString detail = "Invoice No : 123456";
    for (auto _ : state)
        benchmark::DoNotOptimize(cash.postCash(1, 123456, detail, SaleAmount, 0, today));
    state.counters["rows"] = double(state.range(0));
}

// Each row goes in its own transaction, so every round pays for one commit, the same as one
// posting.
void postCashFloor(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.cash(state.range(0));
    const auto insert = shop.prepareFloor("Insert into CashinHand "
                                          "(SNO,Loc,Detail,Inv_Card,dat,INC,Out,Bal) "
                                          "values(?,?,?,?,?,?,?,?)");
    const QByteArray detail = "Invoice No : 123456";
    const QByteArray today = IsoDateText::of(QDate::currentDate()).toUtf8();
    // SNO carries on from the file's highest. The running Bal starts at zero and is kept in memory
    // rather than read back.
    long long sno = *shop.floor().integer("select max(SNO) from CashinHand");
    double balance = 0;
    for (auto _ : state) {
        shop.beginFloor();
        balance += SaleAmount;
        RawStep::exec(insert.get(), ++sno, 1, detail, 123456LL, today, SaleAmount, 0.0, balance);
        shop.commitFloor();
    }
    state.counters["rows"] = double(state.range(0));
}

// Adds one to the Debit when `raised` is set and takes it back otherwise, so alternate calls leave
// the file as it was.
void raiseFirstDebit(const Database& db, long long rowid, bool raised) {
    db.run("update AccDet set Debit = Debit + ? where rowid = ?", {raised ? 1 : -1, rowid});
}

void recalcCustomerAccount(benchmark::State& state, BenchFiles& files) {
    AccountLinesFixture& fixture = files.accountLines();
    const Database db = fixture.shop->db();
    const AccountBalances balances(db);
    for (auto _ : state) {
        // The flip is off the clock: only the recalculation is timed, and every round finds every
        // line's balance changed.
        state.PauseTiming();
        fixture.routineRaised = !fixture.routineRaised;
        raiseFirstDebit(db, fixture.firstRowid, fixture.routineRaised);
        state.ResumeTiming();
        benchmark::DoNotOptimize(balances.recalcCustomerAccount(1));
    }
    state.counters["lines"] = double(fixture.rowids.size());
}

void recalcCustomerAccountFloor(benchmark::State& state, BenchFiles& files) {
    AccountLinesFixture& fixture = files.accountLines();
    BenchShop& shop = *fixture.shop;
    const auto raise = shop.prepareFloor("update AccDet set Debit = Debit + ? where rowid = ?");
    const auto write = shop.prepareFloor("update AccDet set Bal=? where rowid=?");
    // The floor does no arithmetic: it writes the balances worked out in readAccountLines, one
    // update per line inside a single transaction.
    for (auto _ : state) {
        state.PauseTiming();
        fixture.floorRaised = !fixture.floorRaised;
        RawStep::exec(raise.get(), fixture.floorRaised ? 1 : -1, fixture.firstRowid);
        // The list that matches the Debit as the flip just left it.
        const QList<double>& target = fixture.balances[fixture.floorRaised ? 1 : 0];
        state.ResumeTiming();
        shop.beginFloor();
        for (qsizetype i = 0; i < fixture.rowids.size(); ++i)
            RawStep::exec(write.get(), target[i], fixture.rowids[i]);
        shop.commitFloor();
    }
    state.counters["lines"] = double(fixture.rowids.size());
}

// Cash received on account 1, whose history holds ten thousand lines: the cash row, the cash
// book, the ledger line with its running balance, the balance, the day summary and the balance
// sheet row, in one transaction.
void receiveOnLongAccount(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.receipts();
    const Database db = shop.db();
    const CustomerPosting posting(db, 1, "Customer 1", QDate::currentDate());
    for (auto _ : state) {
        // One transaction per receipt, so the receipt's steps share one commit, as the floor's do.
        WriteTransaction transaction(db);
        posting.receive(
            {SaleAmount, 0, "Cash Received from AccNo :1  Customer 1", "Amount Received"});
        benchmark::DoNotOptimize(posting.settle({0, 0, 0, SaleAmount}, true));
        transaction.commit();
    }
    state.counters["lines"] = double(AccountLines);
}

void receiveOnLongAccountFloor(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.receipts();
    const auto cash = shop.prepareFloor(
        "insert into Cash (dat, Accno, Name, Amount, invno) values (?, 1, 'Customer 1', ?, 0)");
    const auto lastCash =
        shop.prepareFloor("select SNO, Bal from CashinHand order by SNO desc limit 1");
    const auto cashBook = shop.prepareFloor("insert into CashinHand "
                                            "(SNO,Loc,Detail,Inv_Card,dat,INC,Out,Bal) "
                                            "values(?,4,?,0,?,?,0,?)");
    const auto lastLine =
        shop.prepareFloor("select nbr, Bal from AccDet where accno=1 order by nbr desc limit 1");
    const auto line = shop.prepareFloor(
        "insert into AccDet (Dat, nbr, accno, invno, Curramt, Detail, Credit, Debit, Bal) "
        "values (?, ?, 1, 0, 0, 'Amount Received', 0, ?, ?)");
    const auto balance = shop.prepareFloor("update customer set Balance=? where accno=1");
    const auto day = shop.prepareFloor(
        "update custNet set Cash=coalesce(Cash,0)+?, Net=? where Accno=1 and Dat=?");
    const auto sheet = shop.prepareFloor("update assets set Amount=? where Code='1'");
    const QByteArray detail = "Cash Received from AccNo :1  Customer 1";
    const QByteArray today = IsoDateText::of(QDate::currentDate()).toUtf8();
    for (auto _ : state) {
        shop.beginFloor();
        RawStep::exec(cash.get(), today, SaleAmount);
        long long sno = 0;
        double inHand = 0;
        // On an empty CashinHand, sno and inHand stay at zero, so the first row takes SNO 1 and
        // Bal equal to the amount.
        if (RawStep::query(lastCash.get())) {
            sno = sqlite3_column_int64(lastCash.get(), 0);
            inHand = sqlite3_column_double(lastCash.get(), 1);
        }
        // Each read statement is reset after its columns are taken, so it can run again in the
        // next round.
        sqlite3_reset(lastCash.get());
        RawStep::exec(cashBook.get(), sno + 1, detail, today, SaleAmount, inHand + SaleAmount);
        RawStep::query(lastLine.get());
        const long long nbr = sqlite3_column_int64(lastLine.get(), 0);
        // The new ledger balance is the last line's Bal less the receipt: 1000 less 125.5 gives
        // 874.5, rounded to two decimals. That one figure goes to the ledger line, the customer's
        // Balance, the day's Net and asset '1'.
        const double owed =
            Rounding::formattedValue(sqlite3_column_double(lastLine.get(), 1) - SaleAmount, 2);
        sqlite3_reset(lastLine.get());
        RawStep::exec(line.get(), today, nbr + 1, SaleAmount, owed);
        RawStep::exec(balance.get(), owed);
        // The day summary adds the amount to its Cash and sets its Net to the new balance.
        RawStep::exec(day.get(), SaleAmount, owed, today);
        RawStep::exec(sheet.get(), owed);
        shop.commitFloor();
    }
    state.counters["lines"] = double(AccountLines);
}

void updateYearReportMonth(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.invoices();
    const YearReport report(shop.session());
    for (auto _ : state)
        benchmark::DoNotOptimize(report.updateYearReportMonth());
    state.counters["month_lines"] = MonthLines;
}

void updateYearReportMonthFloor(benchmark::State& state, BenchFiles& files) {
    BenchShop& shop = files.invoices();
    // The current month as a half-open range, from its first day up to but not including the next
    // month's first day.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QByteArray from = IsoDateText::of(first).toUtf8();
    const QByteArray until = IsoDateText::of(first.addMonths(1)).toUtf8();
    const auto sales = shop.prepareFloor(
        "select sum(Totsal), sum(Totprof) from invoice,Invpar where invpar.invno>0 and "
        "invpar.invno=invoice.invno and invpar.dat>=? and invpar.dat<?");
    const auto expenses = shop.prepareFloor("select sum(Amount) from exp where dat>=? and dat<?");
    const auto assets = shop.prepareFloor("select sum(Amount) from Assets");
    const auto returns =
        shop.prepareFloor("select sum(Amount), sum(Prof) from return where dat>=? and dat<?");
    const auto liabilities = shop.prepareFloor("select sum(Amount) from Liab");
    const auto update = shop.prepareFloor("update YearRep set Sale=?, Profit=?, Exp=?, Liab=?, "
                                          "Assets=? where mont=? and yr=?");
    // Binds the range, if any, steps to the single result row and reads one column; the caller
    // reads any other column before resetting the statement.
    auto sum = [](sqlite3_stmt* statement, int column, auto... range) {
        RawStep::query(statement, range...);
        const double value = sqlite3_column_double(statement, column);
        return value;
    };
    for (auto _ : state) {
        shop.beginFloor();
        double sale = sum(sales.get(), 0, from, until);
        // The profit sum is taken from the same result row before the reset.
        double profit = sqlite3_column_double(sales.get(), 1);
        sqlite3_reset(sales.get());
        const double spent = sum(expenses.get(), 0, from, until);
        sqlite3_reset(expenses.get());
        const double owned = sum(assets.get(), 0);
        sqlite3_reset(assets.get());
        // Returns in the month come off both the sale and the profit.
        sale -= sum(returns.get(), 0, from, until);
        profit -= sqlite3_column_double(returns.get(), 1);
        sqlite3_reset(returns.get());
        const double owed = sum(liabilities.get(), 0);
        sqlite3_reset(liabilities.get());
        // Writes the sums into this month's YearRep row, found by month and year.
        RawStep::exec(update.get(), sale, profit, spent, owed, owned, first.month(), first.year());
        shop.commitFloor();
        benchmark::DoNotOptimize(profit);
    }
    state.counters["month_lines"] = MonthLines;
}

using Measure = void (*)(benchmark::State&, BenchFiles&);

// Each benchmark runs long enough to be stable, unless --benchmark_min_time says otherwise
// (a time set here would override the flag).
void registerAll(BenchFiles& files, bool minTimeGiven) {
    auto add = [&](const char* name, Measure measure, const char* argName, long long arg,
                   double seconds) {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark(name, measure, std::ref(files));
        // Real time: a commit waits on the disk, which CPU time does not see.
        benchmark->Arg(arg)->ArgName(argName)->Unit(benchmark::kMicrosecond)->UseRealTime();
        // Without --benchmark_min_time, each benchmark runs for the seconds given here: 3 for the
        // postings and 5 for the recalculations.
        if (!minTimeGiven)
            benchmark->MinTime(seconds);
    };
    // Both the routine and its floor are run on files of 10 thousand, 100 thousand and a million
    // cash rows.
    for (const long long rows : {10000LL, 100000LL, 1000000LL}) {
        add("PostCash", postCash, "rows", rows, 3);
        add("PostCashFloor", postCashFloor, "rows", rows, 3);
    }
    add("RecalcCustomerAccount", recalcCustomerAccount, "lines", AccountLines, 5);
    add("RecalcCustomerAccountFloor", recalcCustomerAccountFloor, "lines", AccountLines, 5);
    add("ReceiveOnLongAccount", receiveOnLongAccount, "lines", AccountLines, 3);
    add("ReceiveOnLongAccountFloor", receiveOnLongAccountFloor, "lines", AccountLines, 3);
    add("UpdateYearReportMonth", updateYearReportMonth, "month_lines", MonthLines, 3);
    add("UpdateYearReportMonthFloor", updateYearReportMonthFloor, "month_lines", MonthLines, 3);
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithRatios<BenchFiles>(argc, argv, registerAll);
}
