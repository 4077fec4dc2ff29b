#include "data/AccountBalances.h"

#include "base/Rounding.h"
#include "data/WriteTransaction.h"

#include <QSqlQuery>
#include <functional>

namespace {

struct Line {
    qlonglong rowid;
    double increase;
    double decrease;
    QVariant stored;
};

// Walks one account's lines in order, computes each balance with `next` and writes only
// the balances that change. Returns the final balance (0 for an account without lines).
double carryThrough(const Database& db, const QString& select, const QString& update,
                    long long accno, const std::function<double(double, const Line&)>& next) {
    QList<Line> lines;
    {
        QSqlQuery query = db.run(select, {accno});
        while (query.next()) {
            const double curramt = query.value(1).toDouble();
            lines.append({query.value(0).toLongLong(),
                          curramt > 0 ? curramt : query.value(2).toDouble(),
                          query.value(3).toDouble(), query.value(4)});
        }
    }
    double carry = 0;
    for (const Line& line : lines) {
        carry = next(carry, line);
        if (line.stored.isNull() || line.stored.toDouble() != carry)
            db.run(update, {carry, line.rowid});
    }
    return carry;
}

} // namespace

double AccountBalances::recalcCustomerAccount(long long accno) const {
    WriteTransaction transaction(database);
    const double balance = carryThrough(
        database,
        "select rowid, Curramt, Credit, Debit, Bal from AccDet where accno=? "
        "order by nbr, rowid",
        "update AccDet set Bal=? where rowid=?", accno, [](double carry, const Line& line) {
            return Rounding::formattedValue(carry + line.increase - line.decrease, 2);
        });
    database.run("update customer set Balance=? where accno=?", {balance, accno});
    transaction.commit();
    return balance;
}

double AccountBalances::recalcPartyAccount(long long accno) const {
    WriteTransaction transaction(database);
    const double balance = carryThrough(
        database,
        "select rowid, Curramt, Debit, credit, Bal from PartyDet where accno=? "
        "order by sno, rowid",
        "update PartyDet set Bal=? where rowid=?", accno,
        [](double carry, const Line& line) { return carry + line.increase - line.decrease; });
    database.run("Update topay set Amt=? where accno=?", {balance, accno});
    transaction.commit();
    return balance;
}
