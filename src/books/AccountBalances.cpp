#include "books/AccountBalances.h"

#include "base/Rounding.h"
#include "data/WriteTransaction.h"

#include <functional>
#include <optional>

namespace {

struct Line {
    qlonglong rowid;
    double increase;
    double decrease;
    QVariant stored;
};

// One account's ledger: its table, its order and how a line moves the balance.
struct Ledger {
    const char* table;
    const char* order;   // the column that orders the lines, before rowid
    const char* columns; // rowid, amount, increase, decrease, stored balance
    std::function<double(double, const Line&)> next;
    const char* shifted; // a later line's balance moved by a change `?` before it
    const char* stored;  // the account's own balance set to `?` for account `?`
};

// The balance carried into a line whose order value is `at` and rowid `from`: the stored
// balance of the line just before it, 0 when it is the first. Empty when that balance was
// never stored. Lines without an order value count as before every other line. The order
// value is bound rather than joined, so that the account's index seeks to the line.
std::optional<double> carriedInto(const Database& db, const Ledger& ledger, long long accno,
                                  const QVariant& at, long long from) {
    const QString order = ledger.order;
    const QString table = ledger.table;
    std::optional<QVariantList> before =
        db.firstRow("select Bal from " + table + " where accno=? and " + order + "<=? and (" +
                        order + "<? or rowid<?) order by " + order + " desc, rowid desc limit 1",
                    {accno, at, at, from});
    if (!before)
        before = db.firstRow("select Bal from " + table + " where accno=? and " + order +
                                 " is null order by rowid desc limit 1",
                             {accno});
    if (!before)
        return 0;
    if (before->first().isNull())
        return std::nullopt;
    return before->first().toDouble();
}

Line lineOf(const QVariantList& row) {
    const double curramt = row[1].toDouble();
    return {row[0].toLongLong(), curramt > 0 ? curramt : row[2].toDouble(), row[3].toDouble(),
            row[4]};
}

// Walks all of one account's lines in order, computes each balance with the ledger's rule
// and writes only the balances that change. Returns the final balance (0 for an account
// without lines). The update stays prepared among the session's statements, so an account
// of thousands of lines does not prepare it per line.
double walk(const Database& db, const Ledger& ledger, long long accno) {
    const QString table = ledger.table;
    const QString update = "update " + table + " set Bal=? where rowid=?";
    double carry = 0;
    for (const QVariantList& row :
         db.rows(QString("select t.rowid, ") + ledger.columns + " from " + table +
                     " t where t.accno=? order by t." + ledger.order + ", t.rowid",
                 {accno})) {
        const Line line = lineOf(row);
        carry = ledger.next(carry, line);
        if (line.stored.isNull() || line.stored.toDouble() != carry)
            db.run(update, {carry, line.rowid});
    }
    return carry;
}

// The stored balance of the account's last line; empty when it was never stored.
std::optional<double> lastStored(const Database& db, const Ledger& ledger, long long accno) {
    const QString order = ledger.order;
    const std::optional<QVariantList> last =
        db.firstRow(QString("select Bal from ") + ledger.table + " where accno=? order by " +
                        order + " desc, rowid desc limit 1",
                    {accno});
    if (!last)
        return 0;
    if (last->first().isNull())
        return std::nullopt;
    return last->first().toDouble();
}

// One line changed or added (`from`): its balance from the line before it, and every later
// line moved by what that changed, in one statement, so the cost grows with the lines after
// it and never with the account's history. Walks the whole account where a balance it
// rests on was never stored. Returns the final balance.
double carryThrough(const Database& db, const Ledger& ledger, long long accno, long long from) {
    const QString table = ledger.table;
    const QString order = ledger.order;
    if (!from)
        return walk(db, ledger, accno);
    const std::optional<QVariantList> row =
        db.firstRow(QString("select t.rowid, ") + ledger.columns + ", t." + order + " from " +
                        table + " t where t.rowid=? and t.accno=?",
                    {from, accno});
    // A line without an order value, or one that is gone, cannot say where it stands.
    if (!row || row->at(5).isNull())
        return walk(db, ledger, accno);
    const QVariant at = row->at(5);
    const std::optional<double> carried = carriedInto(db, ledger, accno, at, from);
    if (!carried)
        return walk(db, ledger, accno);
    const Line line = lineOf(*row);
    const double balance = ledger.next(*carried, line);
    // A line never settled moved the later ones by nothing yet.
    const double before = line.stored.isNull() ? *carried : line.stored.toDouble();
    if (line.stored.isNull() || line.stored.toDouble() != balance)
        db.run("update " + table + " set Bal=? where rowid=?", {balance, from});
    if (balance != before)
        db.run("update " + table + " set Bal=" + ledger.shifted + " where accno=? and (" + order +
                   ">? or (" + order + "=? and rowid>?))",
               {balance - before, accno, at, at, from});
    const std::optional<double> final = lastStored(db, ledger, accno);
    return final ? *final : walk(db, ledger, accno);
}

// The lines added since the account's last stored balance, carried on from it: a handful
// of lines read from the end, whatever the account's history. Walks the whole account when
// no stored balance is among the last lines.
double carryNewLines(const Database& db, const Ledger& ledger, long long accno) {
    constexpr int Reach = 64;
    const QString order = ledger.order;
    const QList<QVariantList> rows =
        db.rows(QString("select t.rowid, ") + ledger.columns + " from " + ledger.table +
                    " t where t.accno=? order by t." + order + " desc, t.rowid desc limit ?",
                {accno, Reach + 1});
    QList<Line> added;
    std::optional<double> carry;
    for (const QVariantList& row : rows) {
        const Line line = lineOf(row);
        if (!line.stored.isNull()) {
            carry = line.stored.toDouble();
            break;
        }
        added.prepend(line);
    }
    if (!carry && rows.size() == added.size() && rows.size() <= Reach)
        carry = 0; // every line of the account is new
    if (!carry)
        return walk(db, ledger, accno);
    for (const Line& line : added) {
        *carry = ledger.next(*carry, line);
        db.run(QString("update ") + ledger.table + " set Bal=? where rowid=?",
               {*carry, line.rowid});
    }
    return *carry;
}

const Ledger& customerLedger() {
    static const Ledger ledger{
        "AccDet", "nbr", "t.Curramt, t.Credit, t.Debit, t.Bal",
        [](double carry, const Line& line) {
            return Rounding::formattedValue(carry + line.increase - line.decrease, 2);
        },
        // Rounded as each line's balance is: a shift by whole paise keeps it whole.
        "round(Bal + ?, 2)", "update customer set Balance=? where accno=?"};
    return ledger;
}

const Ledger& partyLedger() {
    static const Ledger ledger{
        "PartyDet",
        "sno",
        "t.Curramt, t.Debit, t.credit, t.Bal",
        [](double carry, const Line& line) { return carry + line.increase - line.decrease; },
        "Bal + ?",
        "Update topay set Amt=? where accno=?"};
    return ledger;
}

} // namespace

namespace {

// The account's lines carried by `carry`, then its own balance, in one transaction.
template <typename Carry>
double settled(const Database& db, const Ledger& ledger, long long accno, Carry carry) {
    WriteTransaction transaction(db);
    const double balance = carry();
    db.run(ledger.stored, {balance, accno});
    transaction.commit();
    return balance;
}

} // namespace

double AccountBalances::recalcCustomerAccount(long long accno) const {
    return recalcCustomerAccountFrom(accno, 0);
}

double AccountBalances::recalcCustomerAccountFrom(long long accno, long long line) const {
    const Ledger& ledger = customerLedger();
    return settled(database, ledger, accno,
                   [&] { return carryThrough(database, ledger, accno, line); });
}

double AccountBalances::settleCustomerAccount(long long accno) const {
    const Ledger& ledger = customerLedger();
    return settled(database, ledger, accno, [&] { return carryNewLines(database, ledger, accno); });
}

double AccountBalances::settlePartyAccount(long long accno) const {
    const Ledger& ledger = partyLedger();
    return settled(database, ledger, accno, [&] { return carryNewLines(database, ledger, accno); });
}

double AccountBalances::recalcPartyAccount(long long accno) const {
    return recalcPartyAccountFrom(accno, 0);
}

double AccountBalances::recalcPartyAccountFrom(long long accno, long long line) const {
    const Ledger& ledger = partyLedger();
    return settled(database, ledger, accno,
                   [&] { return carryThrough(database, ledger, accno, line); });
}
