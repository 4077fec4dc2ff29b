/*
 * Gathers the figures for the closing window. These are this month's profit and net sale from
 * `YearReport`, the closed periods from `closing` and the days since the last closing. It also
 * counts stock items, customers and invoices and totals the assets and liabilities. Dates stored
 * as text are read through `IsoDateText`.
 */
#include "accounts/ClosingFigures.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Session.h"
#include "books/YearReport.h"
#include "data/Database.h"

namespace {

QDate closingDateOf(const QVariant& stored) {
    return IsoDateText::parse(stored.toString().trimmed()).date;
}

} // namespace

QDate ClosingFigures::firstInvoiceDate(const Session& session) {
    return closingDateOf(
        Database(session).value("select dat from invpar where invno>0 order by invno limit 1"));
}

QString ClosingFigures::periodText(long long number, const QDate& ended) {
    return QString::number(number) + ".      " + ended.toString("dd - MMM - yyyy");
}

ClosingFigures ClosingFigures::read(const Session& session) {
    ClosingFigures figures;
    const YearReport year(session);
    // A missing profit counts as 0.
    figures.profit = year.updateYearReportMonth().value_or(0);
    figures.sale = year.monthNetSale();

    const Database db(session);
    const QList<QVariantList> periods = db.rows("select sno, DatEnd from closing order by sno");
    // Every row of `closing` but the last, in serial order, is listed as closed.
    for (qsizetype i = 0; i + 1 < periods.size(); ++i) {
        const long long number = periods[i].value(0).toLongLong();
        const QDate ended = closingDateOf(periods[i].value(1));
        figures.closed.append({number, ended, periodText(number, ended)});
    }
    const QDate today = session.clock().today();
    // Counted from the end date of the row before last; with fewer than two rows, from the first
    // invoice's date. With rows 1, 2 and 3 it counts from row 2's `DatEnd`.
    const QDate since = periods.size() < 2 ? firstInvoiceDate(session)
                                           : closingDateOf(periods[periods.size() - 2].value(1));
    // Without a readable date the count is 0.
    figures.daysSinceLastClosing = since.isValid() ? int(since.daysTo(today)) : 0;

    const std::optional<QVariantList> counts =
        db.firstRow("select (select count(itemcode) from stock), "
                    "(select count(AccNo) from customer), (select sum(amount) from Assets), "
                    "(select sum(amount) from Liab), "
                    "(select count(invno) from invpar where invno>0)");
    // A sum over an empty table is null and converts to 0.
    if (counts) {
        figures.stock = counts->value(0).toLongLong();
        figures.customers = counts->value(1).toLongLong();
        figures.assets = counts->value(2).toDouble();
        figures.liabilities = counts->value(3).toDouble();
        figures.invoices = counts->value(4).toLongLong();
    }
    return figures;
}
