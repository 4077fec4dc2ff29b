#include "data/AccountBalances.h"

#include "base/Rounding.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

struct Line {
    qlonglong rowid;
    double increase;
    double decrease;
    QVariant stored;
};

SqlError failureOf(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    return SqlError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), sql,
                    error.nativeErrorCode().toInt() & 0xff);
}

// Walks one account's lines in order, computes each balance with `next` and writes only
// the balances that change. Returns the final balance (0 for an account without lines).
// The update is prepared once for all the lines: preparing it for each line cost more than
// the writes themselves on an account of thousands of lines.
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
    QSqlQuery write(db.connection());
    if (!write.prepare(update))
        throw failureOf(write, update);
    double carry = 0;
    for (const Line& line : lines) {
        carry = next(carry, line);
        if (line.stored.isNull() || line.stored.toDouble() != carry) {
            write.bindValue(0, carry);
            write.bindValue(1, line.rowid);
            if (!write.exec())
                throw failureOf(write, update);
        }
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
