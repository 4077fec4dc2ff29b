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

// Walks one account's lines in order from the line `from` (all lines when 0), computes
// each balance with the ledger's rule and writes only the balances that change. Returns
// the final balance (0 for an account without lines). The update stays prepared among the
// session's statements, so an account of thousands of lines does not prepare it per line.
double carryThrough(const Database& db, const Ledger& ledger, long long accno, long long from) {
    const QString table = ledger.table;
    const QString order = ledger.order;
    // A line without an order value, or one that is gone, cannot say where to start.
    const QVariant at =
        from ? db.value("select " + order + " from " + table + " where rowid=?", {from})
             : QVariant();
    std::optional<double> start =
        at.isValid() && !at.isNull() ? carriedInto(db, ledger, accno, at, from) : std::nullopt;
    if (!start)
        from = 0;
    QString select = QString("select t.rowid, ") + ledger.columns + " from " + table + " t";
    QVariantList params;
    if (from) {
        select += " where t.accno=? and t." + order + ">=? and (t." + order + ">? or t.rowid>=?)";
        params = {accno, at, at, from};
    } else {
        select += " where t.accno=?";
        params = {accno};
    }
    select += " order by t." + order + ", t.rowid";
    QList<Line> lines;
    for (const QVariantList& row : db.rows(select, params)) {
        const double curramt = row[1].toDouble();
        lines.append({row[0].toLongLong(), curramt > 0 ? curramt : row[2].toDouble(),
                      row[3].toDouble(), row[4]});
    }
    const QString update = "update " + table + " set Bal=? where rowid=?";
    double carry = start.value_or(0);
    if (from && lines.isEmpty())
        return carry;
    for (const Line& line : lines) {
        carry = ledger.next(carry, line);
        if (line.stored.isNull() || line.stored.toDouble() != carry)
            db.run(update, {carry, line.rowid});
    }
    return carry;
}

const Ledger& customerLedger() {
    static const Ledger ledger{
        "AccDet", "nbr", "t.Curramt, t.Credit, t.Debit, t.Bal", [](double carry, const Line& line) {
            return Rounding::formattedValue(carry + line.increase - line.decrease, 2);
        }};
    return ledger;
}

const Ledger& partyLedger() {
    static const Ledger ledger{
        "PartyDet", "sno", "t.Curramt, t.Debit, t.credit, t.Bal",
        [](double carry, const Line& line) { return carry + line.increase - line.decrease; }};
    return ledger;
}

} // namespace

double AccountBalances::recalcCustomerAccount(long long accno) const {
    return recalcCustomerAccountFrom(accno, 0);
}

double AccountBalances::recalcCustomerAccountFrom(long long accno, long long line) const {
    WriteTransaction transaction(database);
    const double balance = carryThrough(database, customerLedger(), accno, line);
    database.run("update customer set Balance=? where accno=?", {balance, accno});
    transaction.commit();
    return balance;
}

double AccountBalances::recalcPartyAccount(long long accno) const {
    return recalcPartyAccountFrom(accno, 0);
}

double AccountBalances::recalcPartyAccountFrom(long long accno, long long line) const {
    WriteTransaction transaction(database);
    const double balance = carryThrough(database, partyLedger(), accno, line);
    database.run("Update topay set Amt=? where accno=?", {balance, accno});
    transaction.commit();
    return balance;
}
