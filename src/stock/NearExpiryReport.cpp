/*
 * Describes the near-expiry report. It builds its parameters from today and a month count, makes
 * its limit text, and builds SQL over StockBatch. The SQL lists batches with units and a non-empty
 * expiry before the limit, earliest first, with the name and cost from their item's first stock
 * row and the name on their latest StCard.
 */
#include "stock/NearExpiryReport.h"

#include "base/StockArithmetic.h"
#include "layouts/NearExpiryReportLayout.h"

#include <QLocale>
#include <algorithm>

// The period runs from today to the day before the first of the month that lies `months` ahead of
// the current month. A negative count is clamped to 0, while choice keeps the count as passed.
// Example: 3 months in any month ends the period on the last day of the second month after it.
ReportParameters NearExpiryReport::within(const QDate& today, int months) {
    ReportParameters made;
    const QDate first(today.year(), today.month(), 1);
    made.period = ReportPeriod::range(today, first.addMonths(std::max(0, months)).addDays(-1));
    made.choice = months;
    return made;
}

// Adding one day back to the period's end names the first day of the limit month, which is the
// exclusive bound the statement uses.
QString NearExpiryReport::limitText(const ReportParameters& parameters) {
    return QLocale(QLocale::English)
        .toString(parameters.period.to.addDays(1), QStringLiteral("MMM-yyyy"));
}

// The one parameter is the period's end text, compared with "<". Joining on the lowest stock rowid
// gives each batch one line even when its item has several stock rows. The supplier is the latest
// card by dat and then rowid, matching null and empty batches alike.
ReportStatement NearExpiryReport::statement(const ReportParameters& parameters) {
    // An item's cost is its first row's pack cost over its pack size, as the sale counts it.
    return {"select b.Itemcode as ItemCode, s.itemname as ItemName, b.Batch as Batch,"
            " b.Units as OnHand, b.Exp_Date as Exp_date,"
            " round(b.Units * coalesce(s.perpr, 0) / " +
                StockArithmetic::unitsPerPackSql("s.UNT") +
                ", 2) as CostValue,"
                " (select c.Name from StCard c where c.Itemcode = b.Itemcode and"
                " coalesce(c.Batch, '') = coalesce(b.Batch, '') order by c.dat desc, c.rowid desc"
                " limit 1) as Supplier"
                " from StockBatch b inner join stock s on s.rowid = (select min(f.rowid) from"
                " stock f where f.Itemcode = b.Itemcode)"
                " where b.Units > 0 and b.Exp_Date is not null and b.Exp_Date <> ''"
                " and b.Exp_Date < ? order by b.Exp_Date, s.itemname, b.Batch",
            {parameters.period.endText()}};
}

ReportDescription NearExpiryReport::description() {
    ReportDescription made;
    made.name = NearExpiryReportLayout::Name;
    made.title = [](const ReportParameters& parameters) {
        return QString(NearExpiryReportLayout::Title) + " - before " + limitText(parameters);
    };
    made.columns = NearExpiryReportLayout::columns();
    made.statement = [](const ReportParameters& parameters) { return statement(parameters); };
    made.layout = [](const Database&, const ReportParameters& parameters, const ReportResult&) {
        return NearExpiryReportLayout::make(limitText(parameters));
    };
    return made;
}
