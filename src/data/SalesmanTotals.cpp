/*
 * Recomputes one salesman's running totals in salemansale inside a write transaction, and gives
 * that salesman's sale for `today` as text. Rows are read in date order, then by rowid, and each
 * Total is the rounded sum of its sale and the previous total. Only totals that differ from the
 * stored ones are updated. Any SqlError gives nullopt, and the transaction is left uncommitted.
 */
#include "data/SalesmanTotals.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlQuery>

std::optional<QString> SalesmanTotals::recalcSalesmanTotals(long long sid,
                                                            const QDate& today) const {
    struct Row {
        qlonglong rowid;
        double sale;
        QVariant total;
        QDate date;
    };
    std::optional<QString> todaySale;
    try {
        WriteTransaction transaction(database);
        QList<Row> rows;
        {
            QSqlQuery query = database.run(
                "select rowid, Sal, Total, dat from salemansale where sid=? order by dat, rowid",
                {sid});
            while (query.next())
                rows.append({query.value(0).toLongLong(), query.value(1).toDouble(), query.value(2),
                             IsoDateText::parse(query.value(3).toString()).date});
        }
        double carry = 0;
        for (const Row& row : rows) {
            // The carry is the rounded previous total. With whole-number rounding, sales of 10.4
            // and 20.3 would give 10, then 30.3 rounded to 30.
            const double total = Rounding::formattedValue(row.sale + carry, 0);
            // If several rows fall on today, the last one in order is the one returned.
            if (row.date == today)
                todaySale = Rounding::formatted(row.sale, 0);
            if (row.total.isNull() || row.total.toDouble() != total)
                database.run("update salemansale set Total=? where rowid=?", {total, row.rowid});
            carry = total;
        }
        transaction.commit();
    } catch (const SqlError&) {
        return std::nullopt;
    }
    return todaySale;
}
