/*
 * Builds the daily report of one day's invoice lines and the duration report of items summed over
 * a period. Both read invoice lines joined to their invoice headers and company names. Each
 * description takes its statement from the run's period. Its layout lambda sets the headings from
 * the database, the date captions, and the footer worked from the last column's total, with the
 * workstation tag captured when the description is made.
 */
#include "reports/DailyReports.h"

#include "base/FormatPattern.h"
#include "data/Database.h"
#include "layouts/DailyReportLayout.h"
#include "printing/ReportBinding.h"
#include "reports/DailyReportFooter.h"
#include "reports/ReturnInvoiceSign.h"

namespace {

using Id = ReportSectionId;

// Each company number once, whatever the list holds twice, so that no invoice line is doubled.
constexpr const char* LinesOfPeriod =
    " from invoice join invpar on invoice.invno=invpar.invno"
    " left join (select SNO, min(Name) as Name from Company group by SNO) maker"
    " on maker.SNO=invoice.cmp"
    " where invpar.dat>=? and invpar.dat<?";

// What a return invoice took back counts against the day's sale.
const QString SignedQuantity = ReturnInvoiceSign::Quantity;
const QString SignedNet = QString(ReturnInvoiceSign::Sign) + "*invoice.Net";

QString dailyDateText(const QDate& date) {
    return FormatPattern::apply(date, "dd-mmm-yyyy");
}

QString makerName() {
    // A line whose company number has no Company row shows DailyReports::UnknownCompany.
    return QString("coalesce(maker.Name, '%1')").arg(QLatin1String(DailyReports::UnknownCompany));
}

// The footer's figures from the amount column's total, and the workstation.
void fillFooter(ReportLayout& layout, const ReportResult& rows, const QString& workstationTag) {
    // The amount column is the last one, Net in both statements, and its total is read by that
    // position.
    const DailyReportFooter footer =
        DailyReportFooter::of(rows.totals.value(rows.columns.size() - 1));
    layout.setCaption(Id::ReportFooter, DailyReportLayout::DiscountLabel, footer.discount);
    layout.setCaption(Id::ReportFooter, DailyReportLayout::PayableLabel, footer.payable);
    layout.setCaption(Id::ReportFooter, DailyReportLayout::SecondTotalLabel, footer.total);
    layout.setCaption(Id::ReportFooter, DailyReportLayout::WorkstationLabel, workstationTag);
}

} // namespace

ReportStatement DailyReports::dailyStatement(const ReportPeriod& period) {
    // The daily statement lists lines without summing them, with the signed quantity and net, by
    // invoice and then line number.
    return {"select invoice.Nbr as NBR, invpar.Frm as FRM, invpar.invno as InvNo,"
            " invoice.itemname as ItemName, " +
                makerName() + " as Manufacture, " + SignedQuantity +
                " as Qty, invoice.TradePrice as TradePrice, " + SignedNet + " as Net" +
                // `+` keeps the engine on the dates' index: the invoice numbers' own index
                // would walk every invoice of the shop to skip the sort of one day's.
                LinesOfPeriod + " order by +invpar.invno, invoice.Nbr",
            {period.fromText(), period.endText()}};
}

// Groups the period's lines by item name, code and company name, so an item sold under two company
// names gives two rows. For example, 10 sold for 100 and 2 returned for 20 give Qty 8, Net 80 and
// Unit 10.
ReportStatement DailyReports::durationStatement(const ReportPeriod& period) {
    // An item sold and taken back to nothing has no average price: 0, not a division by 0.
    return {"select invoice.Itemcode as Itemcode, invoice.itemname as ItemName, " + makerName() +
                " as Manufacture, sum(" + SignedQuantity + ") as Qty, case when sum(" +
                SignedQuantity + ")=0 then 0 else sum(" + SignedNet + ")/sum(" + SignedQuantity +
                ") end as Unit, sum(" + SignedNet + ") as Net" + LinesOfPeriod +
                " group by invoice.itemname, invoice.Itemcode, " + makerName() +
                " order by invoice.itemname",
            {period.fromText(), period.endText()}};
}

QString DailyReports::invoiceRange(const Database& db, const ReportPeriod& period) {
    // Only invoice numbers above 0 are taken. An empty period gives NULL minimum and maximum,
    // which show as empty text around "To".
    const std::optional<QVariantList> row =
        db.firstRow("select min(invno), max(invno) from invpar where dat>=? and dat<? and invno>0",
                    {period.fromText(), period.endText()});
    const QString first = row ? row->value(0).toString() : QString();
    const QString last = row ? row->value(1).toString() : QString();
    return "Invoice No : " + first + "  To " + last;
}

ReportDescription DailyReports::daily(const QDate& day, const QString& workstationTag) {
    ReportDescription made;
    made.name = DailyReportLayout::DailyName;
    made.title = [](const ReportParameters& p) {
        return "Daily Report " + dailyDateText(p.period.from);
    };
    // The daily report covers one day as a Today period and asks nothing, so the day given here is
    // what is printed.
    made.defaults.period = ReportPeriod::today(day);
    made.columns = DailyReportLayout::dailyColumns();
    made.statement = [](const ReportParameters& p) { return dailyStatement(p.period); };
    made.layout = [workstationTag](const Database& db, const ReportParameters& p,
                                   const ReportResult& rows) {
        ReportLayout layout = DailyReportLayout::daily(rows.columns);
        ReportBinding::setReportHeadingsByName(layout, db);
        layout.setCaption(Id::ReportHeader, DailyReportLayout::DateLabel,
                          dailyDateText(p.period.from));
        fillFooter(layout, rows, workstationTag);
        return layout;
    };
    return made;
}

ReportDescription DailyReports::duration(const ReportPeriod& period,
                                         const QString& workstationTag) {
    ReportDescription made;
    made.name = DailyReportLayout::DurationName;
    made.title = [](const ReportParameters& p) {
        return "Duration Report " + dailyDateText(p.period.from) + "  TO  " +
               dailyDateText(p.period.to);
    };
    made.asks = {ReportAsk::dateRange()};
    // Only the from and to dates are kept: the period is rebuilt as a range whatever its kind, and
    // the run's answer to the range question can replace it.
    made.defaults.period = ReportPeriod::range(period.from, period.to);
    made.columns = DailyReportLayout::durationColumns();
    made.statement = [](const ReportParameters& p) { return durationStatement(p.period); };
    made.layout = [workstationTag](const Database& db, const ReportParameters& p,
                                   const ReportResult& rows) {
        ReportLayout layout = DailyReportLayout::duration(rows.columns);
        ReportBinding::setReportHeadingsByName(layout, db);
        // The title label carries the invoice range worked with the run's period, not the default
        // one.
        layout.setCaption(Id::ReportHeader, "LbTitle", invoiceRange(db, p.period));
        layout.setCaption(Id::ReportHeader, DailyReportLayout::DateLabel,
                          "Date " + dailyDateText(p.period.from) + "  TO  " +
                              dailyDateText(p.period.to));
        fillFooter(layout, rows, workstationTag);
        return layout;
    };
    return made;
}
