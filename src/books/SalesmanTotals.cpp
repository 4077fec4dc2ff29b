/*
 * Rewrites one salesman's running totals in salemansale inside a single transaction, walking the
 * rows in date and rowid order. It returns today's own sale as text, or nothing.
 */
#include "books/SalesmanTotals.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

std::optional<QString> SalesmanTotals::recalcSalesmanTotals(long long sid,
                                                            const QDate& today) const {
    // An invalid QDate skips the starting-point lookup, so every row is walked from a carry of 0.
    return recalcSalesmanTotalsFrom(sid, {}, today);
}

std::optional<QString> SalesmanTotals::recalcSalesmanTotalsFrom(long long sid, const QDate& from,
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
        double carry = 0;
        QString select = "select rowid, Sal, Total, dat from salemansale where sid=?";
        QVariantList params = {sid};
        if (from.isValid()) {
            const std::optional<QVariantList> before = database.firstRow(
                "select Total from salemansale where sid=? and (dat is null or dat<?) "
                "order by dat desc, rowid desc limit 1",
                {sid, IsoDateText::of(from)});
            // With no earlier row, the walk starts at `from` with 0. With a stored earlier total,
            // it starts at `from` from that total. A null earlier total leaves the filter off and
            // walks the whole list from 0.
            if (!before || !before->first().isNull()) {
                carry = before ? before->first().toDouble() : 0;
                select += " and dat>=?";
                params << IsoDateText::of(from);
            }
        }
        QList<Row> rows;
        for (const QVariantList& row : database.rows(select + " order by dat, rowid", params))
            rows.append({row[0].toLongLong(), row[1].toDouble(), row[2],
                         IsoDateText::parse(row[3].toString()).date});
        for (const Row& row : rows) {
            // Rounded to a whole number before it is carried on: sale 12.4 on a carry of 100
            // stores 112.
            const double total = Rounding::formattedValue(row.sale + carry, 0);
            // This is the row's own sale, not its running total. When several rows fall on today,
            // the last one wins.
            if (row.date == today)
                todaySale = Rounding::formatted(row.sale, 0);
            // Only rows whose stored total is missing or different are written.
            if (row.total.isNull() || row.total.toDouble() != total)
                database.run("update salemansale set Total=? where rowid=?", {total, row.rowid});
            carry = total;
        }
        transaction.commit();
    } catch (const SqlError&) {
        // A failure gives the same nullopt as a salesman with no row today.
        return std::nullopt;
    }
    return todaySale;
}
