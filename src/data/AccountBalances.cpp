#include "data/AccountBalances.h"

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

// The balance carried into the line `from` (rowid): the stored balance of the line just
// before it, 0 when it is the first. Empty when that balance was never stored.
std::optional<double> carriedInto(const Database& db, const Ledger& ledger, long long accno,
                                  long long from) {
    const QString order = ledger.order;
    const QString table = ledger.table;
    const std::optional<QVariantList> before = db.firstRow(
        "select t.Bal from " + table + " t, " + table + " f where f.rowid=? and t.accno=? and (f." +
            order + " is not null) and (t." + order + " is null or t." + order + "<f." + order +
            " or (t." + order + "=f." + order + " and t.rowid<f.rowid)) order by t." + order +
            " desc, t.rowid desc limit 1",
        {from, accno});
    if (!before)
        return db.value("select 1 from " + table + " where rowid=? and " + order + " is not null",
                        {from})
                       .isValid()
                   ? std::optional<double>(0)
                   : std::nullopt;
    if (before->first().isNull())
        return std::nullopt;
    return before->first().toDouble();
}

// Walks one account's lines in order from the line `from` (all lines when 0), computes
// each balance with the ledger's rule and writes only the balances that change. Returns
// the final balance (0 for an account without lines). The update stays prepared among the
// session's statements, so an account of thousands of lines does not prepare it per line.
double carryThrough(const Database& db, const Ledger& ledger, long long accno, long long from) {
    std::optional<double> start = from ? carriedInto(db, ledger, accno, from) : std::nullopt;
    if (!start)
        from = 0;
    const QString table = ledger.table;
    const QString order = ledger.order;
    QString select = QString("select t.rowid, ") + ledger.columns + " from " + table + " t";
    QVariantList params;
    if (from) {
        select += ", " + table + " f where f.rowid=? and t.accno=? and (t." + order + ">f." +
                  order + " or (t." + order + "=f." + order + " and t.rowid>=f.rowid))";
        params = {from, accno};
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
