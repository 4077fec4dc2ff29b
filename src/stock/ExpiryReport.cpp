/*
 * Describes the expiry report for one calendar month: its SQL, the two date parameters, the title
 * and the layout. The statement joins Expiry batches to stock and keeps those dated from the
 * month's first day up to, but not including, the bound given by the period's end text, together
 * with every undated batch. Each batch's on-hand units are summed from StockBatch, and the
 * OnHandOnly choice repeats that sum as a filter. Undated batches sort after the dated ones and
 * show NoDate in place of their date.
 */
#include "stock/ExpiryReport.h"

#include "layouts/ExpiryReportLayout.h"

#include <QLocale>

namespace {

// Null and empty text both count as having no expiry date.
const QString Undated = "Expiry.Exp_Date is null or Expiry.Exp_Date = ''";

// A range on the indexed date, so that a month reads its own batches only; a date kept with
// a time still falls on its day. Batches without a date follow the month's.
// What the batch holds now, from the stock kept batch by batch.
const QString OnHand = "coalesce((select sum(b.Units) from StockBatch b where b.Itemcode ="
                       " Expiry.Itemcode and coalesce(b.Batch, '') = coalesce(Expiry.Batch, '')),"
                       " 0)";

// The batch match treats a null batch and an empty one as the same. A batch with no StockBatch
// rows reads 0 on hand, so OnHandOnly drops it.
QString expiryRowsSql(bool onHandOnly) {
    return "select Expiry.Itemcode as ItemCode, stock.itemname as ItemName, Expiry.Batch as Batch,"
           " Expiry.Qty as Qty, " +
           OnHand + " as OnHand, case when " + Undated + " then '" + ExpiryReport::NoDate +
           "' else Expiry.Exp_Date end as Exp_date"
           " from Expiry inner join stock on Expiry.Itemcode = stock.Itemcode"
           " where ((Expiry.Exp_Date >= ? and Expiry.Exp_Date < ?) or " +
           Undated + ")" + (onHandOnly ? " and " + OnHand + " > 0" : QString()) +
           " order by case when " + Undated + " then 1 else 0 end, stock.itemname, Expiry.Batch";
}

} // namespace

// Any day of a month gives that month's first to last day, whatever the month's length.
ReportParameters ExpiryReport::monthOf(const QDate& day) {
    ReportParameters made;
    const QDate first(day.year(), day.month(), 1);
    made.period = ReportPeriod::range(first, first.addMonths(1).addDays(-1));
    return made;
}

// With MonthsAhead at 6, any day in one month offers the month six months later.
ReportParameters ExpiryReport::firstMonth(const QDate& today) {
    return monthOf(today.addMonths(MonthsAhead));
}

// The English locale keeps the month abbreviation the same whatever the system language.
QString ExpiryReport::monthText(const ReportParameters& parameters) {
    return QLocale(QLocale::English).toString(parameters.period.from, QStringLiteral("MMM-yyyy"));
}

// The period's from text and end text bind, in that order, the inclusive lower bound and the
// exclusive upper bound on Expiry.Exp_Date.
ReportStatement ExpiryReport::statement(const ReportParameters& parameters) {
    return {expiryRowsSql(parameters.choice == OnHandOnly),
            {parameters.period.fromText(), parameters.period.endText()}};
}

ReportDescription ExpiryReport::description() {
    ReportDescription made;
    made.name = ExpiryReportLayout::Name;
    made.title = [](const ReportParameters& parameters) {
        return QString(ExpiryReportLayout::Title) + " - " + monthText(parameters);
    };
    made.columns = ExpiryReportLayout::columns();
    made.statement = [](const ReportParameters& parameters) { return statement(parameters); };
    // The layout ignores the database and the result; it needs only the month text for its
    // heading.
    made.layout = [](const Database&, const ReportParameters& parameters, const ReportResult&) {
        return ExpiryReportLayout::make(monthText(parameters));
    };
    return made;
}
