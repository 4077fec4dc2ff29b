/*
 * Totals the current calendar month's business and writes it into that month's row of the year
 * report, and separately works out the month's net sale from invoice lines. Both methods turn the
 * session clock's today into a half-open range of stored date texts, from the first of the month
 * up to but not including the first of the next, and do no database work in old-data mode.
 * updateYearReportMonth gathers invoice sales and profits, subtracts the month's returns, reads
 * expenses and the asset and liability totals, then updates or inserts the YearRep row and commits
 * once that write is done.
 */
#include "books/YearReport.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlQuery>

namespace {

// The current month as a range of stored date texts, so the date indexes serve.
struct MonthRange {
    int year;
    int month;
    QString from;
    QString until;

    // Both ends are built from day 1 of today's month, so the upper bound is the first day of the
    // next month; a day in December gives the first of December and the first of January of the
    // following year, since addMonths carries into the year.
    explicit MonthRange(const QDate& today)
        : year(today.year()), month(today.month()),
          from(IsoDateText::of(QDate(today.year(), today.month(), 1))),
          until(IsoDateText::of(QDate(today.year(), today.month(), 1).addMonths(1))) {}
};

// The first value the query yields, read as a double.
double sumOf(const Database& db, const QString& sql, const QVariantList& params = {}) {
    return db.value(sql, params).toDouble();
}

} // namespace

YearReport::YearReport(const Session& session) : session(session) {}

// Returns the profit net of returns, the same figure written to the row.
std::optional<double> YearReport::updateYearReportMonth() const {
    if (session.oldDataMode())
        return std::nullopt;
    const Database db(session);
    const MonthRange month(session.clock().today());
    const QVariantList range{month.from, month.until};

    // Opened before the reads, so the sums and the row they fill all happen inside one transaction
    // that is kept only by commit() below.
    WriteTransaction transaction(db);
    double sale = 0;
    double profit = 0;
    {
        // Only lines with a positive invoice number that join to an invoice and fall in the month
        // count; sale and profit stay 0 when no row comes back.
        QSqlQuery query =
            db.run("select sum(Totsal), sum(Totprof) from invoice,Invpar where invpar.invno>0 and "
                   "invpar.invno=invoice.invno and invpar.dat>=? and invpar.dat<?",
                   range);
        if (query.next()) {
            sale = query.value(0).toDouble();
            profit = query.value(1).toDouble();
        }
    }
    const double expenses = sumOf(db, "select sum(Amount) from exp where dat>=? and dat<?", range);
    // Assets and, further down, liabilities are summed over all their rows with no date range, so
    // the row holds the totals as they stand at the time of the refresh.
    const double assets = sumOf(db, "select sum(Amount) from Assets");
    {
        // Returns of this month of this year only; other years' returns belong to their rows.
        // A return row's amount and profit are already net of its over-all discount.
        QSqlQuery query =
            db.run("select sum(Amount), sum(Prof) from return where dat>=? and dat<?", range);
        // A month without returns sums to null, and the check leaves sale and profit as they were.
        if (query.next() && !query.value(0).isNull()) {
            sale -= query.value(0).toDouble();
            profit -= query.value(1).toDouble();
        }
    }
    const double liabilities = sumOf(db, "select sum(Amount) from Liab");

    const QVariantList key{month.month, month.year};
    // The count picks the action: 1 updates, 0 inserts, and any count above 1 writes nothing, yet
    // the transaction is still committed.
    const int rows = db.value("select count(*) from YearRep where mont=? and yr=?", key).toInt();
    if (rows == 1) {
        db.run("update YearRep set Sale=?, Profit=?, Exp=?, Liab=?, Assets=? "
               "where mont=? and yr=?",
               {sale, profit, expenses, liabilities, assets, month.month, month.year});
    } else if (rows == 0) {
        // Yr and mont are the key the count above looks up; csale and cprofit start at 0.
        db.run("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Liab, Assets, Exp) "
               "values (?, ?, ?, ?, 0, 0, 0, ?, ?)",
               {month.year, month.month, sale, profit, assets, expenses});
    }
    transaction.commit();
    return profit;
}

double YearReport::monthNetSale() const {
    if (session.oldDataMode())
        return 0;
    const MonthRange month(session.clock().today());
    try {
        // The inner select prices each line once as unit: trade price less its percent discount
        // plus sales tax. The first sum counts Qty×unit for positive invoice numbers; the second
        // takes Ret×unit where the returned quantity does not exceed the sold one, Net where
        // nothing was sold, else 0. Example: Qty 5, Ret 2, TradePrice 100, Disc 10, stax 4 give
        // unit 94, sale 470, returned 188, net 282.
        QSqlQuery query = Database(session).run(
            "select"
            " sum(case when invpar.invno>0 then coalesce(Qty,0)*unit else 0 end),"
            " sum(case when coalesce(Qty,0)>=coalesce(Ret,0) then coalesce(Ret,0)*unit"
            "          when coalesce(Qty,0)=0 then coalesce(Net,0) else 0 end)"
            " from (select invpar.invno, Qty, Ret, Net,"
            "        coalesce(TradePrice,0)*(1-coalesce(Disc,0)/100.0)+coalesce(stax,0) as unit"
            "       from invoice,Invpar where invpar.invno=invoice.invno"
            "       and invpar.dat>=? and invpar.dat<?) as invpar",
            {month.from, month.until});
        // No row gives 0; a row of two null sums also comes out 0.
        if (!query.next())
            return 0;
        return query.value(0).toDouble() - query.value(1).toDouble();
    } catch (const SqlError&) {
        return 0;
    }
}
