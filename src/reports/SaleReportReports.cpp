/*
 * Builds both printed sale reports from one shared builder. The second adds a retail-price column
 * and a footer with 5 % of the net amount total. Each description holds lambdas: the statement
 * comes from SaleReportStatements::report with the filter copied in. The layout is built once the
 * rows are read, and it gets heading captions that were computed when the description was made.
 */
#include "reports/SaleReportReports.h"

#include "base/FormatPattern.h"
#include "base/Rounding.h"
#include "layouts/SaleReportLayout.h"
#include "reports/SaleReportStatements.h"

namespace {

using Id = ReportSectionId;
using SaleLayout = SaleReportLayout;

QString saleHeadingDate(const QDate& date) {
    return FormatPattern::apply(date, "dd-mmm-yyyy");
}

// A single builder serves both reports. The second flag picks the name, the extra TradePrice
// column and the share footer.
ReportDescription saleReport(const SaleReportRequest& request, const QDate& today, bool second) {
    ReportDescription made;
    made.name = second ? SaleLayout::SecondName : SaleLayout::FirstName;
    made.title = [](const ReportParameters&) { return QStringLiteral("Sale Report"); };
    made.columns = SaleReportReports::columns(request.withProfit, second);
    // The filter and flags are captured by copy, so the statement can be built later without the
    // request still existing.
    made.statement = [filter = request.filter, profit = request.withProfit,
                      second](const ReportParameters&) {
        return SaleReportStatements::report(filter, profit, second);
    };
    // The heading lines, including today's date, are computed now, not when the layout runs.
    made.layout = [lines = SaleReportReports::headingLines(request, today),
                   second](const Database&, const ReportParameters&, const ReportResult& rows) {
        ReportLayout layout =
            second ? SaleLayout::second(rows.columns) : SaleLayout::first(rows.columns);
        for (const auto& [label, text] : lines)
            layout.setCaption(Id::ReportHeader, label, text);
        // Totals are indexed by column. Index 7 is Net Amount in the order columns() builds them:
        // Dated, Inv No, Code, Item Name, Sale Qty, Return, Net Sale, Net Amount.
        if (second)
            layout.setCaption(Id::ReportFooter, SaleLayout::ShareLabel,
                              SaleReportReports::hospitalShare(rows.totals.value(7)));
        return layout;
    };
    return made;
}

} // namespace

ReportDescription SaleReportReports::first(const SaleReportRequest& request, const QDate& today) {
    return saleReport(request, today, false);
}

ReportDescription SaleReportReports::second(const SaleReportRequest& request, const QDate& today) {
    return saleReport(request, today, true);
}

// Columns bind to the statement's fields by name. With profit, the last common column is Profit;
// otherwise it is Disc.
QList<ReportColumn> SaleReportReports::columns(bool withProfit, bool retail) {
    QList<ReportColumn> made{
        ReportColumn::date("Dated", "Dat", 950, "dd-mmm-yy"),
        ReportColumn::number("Inv No", "InvNo", 750),
        ReportColumn::text("Code", "ItemCode", 800),
        ReportColumn::text("Item Name", "ItemName", 2600),
        ReportColumn::number("Sale Qty", "Sale", 750),
        ReportColumn::number("Return", "Ret", 700),
        ReportColumn::number("Net Sale", "NetSale", 750),
        ReportColumn::money("Net Amount", "NetAmt", 1150, true),
        withProfit ? ReportColumn::money("Profit", "Prof", 1000, true)
                   : ReportColumn::money("Disc", "Dis", 800),
    };
    // TradePrice is added last, and only for the second report, whose statement selects it.
    if (retail)
        made << ReportColumn::money("Retail", "TradePrice", 900);
    return made;
}

QList<std::pair<QString, QString>> SaleReportReports::headingLines(const SaleReportRequest& request,
                                                                   const QDate& today) {
    const SaleReportFilter& filter = request.filter;
    // An unset code prints "All". A set code prints the list entry upper-cased, so "12      north"
    // becomes "Area : 12      NORTH".
    const auto chosen = [](const QString& caption, const std::optional<long long>& code,
                           const QString& entry) {
        return code ? caption + entry.toUpper() : caption + "All";
    };
    return {
        {SaleLayout::DatesLabel, filter.dates
                                     ? "From Date : " + saleHeadingDate(filter.dates->from) +
                                           "   To Date : " + saleHeadingDate(filter.dates->to)
                                     : QStringLiteral("Date:  All")},
        {SaleLayout::InvoicesLabel, filter.invoices ? QString("From Inv No # %1  To Inv No # %2")
                                                          .arg(filter.invoices->from)
                                                          .arg(filter.invoices->to)
                                                    : QStringLiteral("Inv No #   All ")},
        {SaleLayout::AreaLabel, chosen("Area : ", filter.area, request.areaEntry)},
        {SaleLayout::CompanyLabel, chosen("Company : ", filter.company, request.companyEntry)},
        {SaleLayout::CustomerLabel, chosen("Customer : ", filter.customer, request.customerEntry)},
        {SaleLayout::ItemLabel, filter.itemCode
                                    ? "Item Name : " + *filter.itemCode + ": " + request.itemName
                                    : QStringLiteral("ItemName : All")},
        {SaleLayout::ReportingDateLabel,
         "Reporting Date : " + FormatPattern::apply(today, "mmmm dd, yyyy")},
    };
}

QString SaleReportReports::hospitalShare(double netAmountTotal) {
    // For example, a total of 2000 gives "100.00".
    return Rounding::formatted(0.05 * netAmountTotal, 2);
}
