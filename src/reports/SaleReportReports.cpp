#include "reports/SaleReportReports.h"

#include "base/FormatPattern.h"
#include "base/Rounding.h"
#include "layouts/SaleReportLayout.h"
#include "reports/SaleReportStatements.h"

namespace {

using Id = ReportSectionId;
using Layout = SaleReportLayout;

QString headingDate(const QDate& date) {
    return FormatPattern::apply(date, "dd-mmm-yyyy");
}

ReportDescription saleReport(const SaleReportRequest& request, const QDate& today, bool second) {
    ReportDescription made;
    made.name = second ? Layout::SecondName : Layout::FirstName;
    made.title = [](const ReportParameters&) { return QStringLiteral("Sale Report"); };
    made.columns = SaleReportReports::columns(request.withProfit, second);
    made.statement = [filter = request.filter, profit = request.withProfit,
                      second](const ReportParameters&) {
        return SaleReportStatements::report(filter, profit, second);
    };
    made.layout = [lines = SaleReportReports::headingLines(request, today),
                   second](const Database&, const ReportParameters&, const ReportResult& rows) {
        ReportLayout layout = second ? Layout::second(rows.columns) : Layout::first(rows.columns);
        for (const auto& [label, text] : lines)
            layout.setCaption(Id::ReportHeader, label, text);
        if (second)
            layout.setCaption(Id::ReportFooter, Layout::ShareLabel,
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
    if (retail)
        made << ReportColumn::money("Retail", "TradePrice", 900);
    return made;
}

QList<std::pair<QString, QString>> SaleReportReports::headingLines(const SaleReportRequest& request,
                                                                   const QDate& today) {
    const SaleReportFilter& filter = request.filter;
    const auto chosen = [](const QString& caption, const std::optional<long long>& code,
                           const QString& entry) {
        return code ? caption + entry.toUpper() : caption + "All";
    };
    return {
        {Layout::DatesLabel, filter.dates ? "From Date : " + headingDate(filter.dates->from) +
                                                "   To Date : " + headingDate(filter.dates->to)
                                          : QStringLiteral("Date:  All")},
        {Layout::InvoicesLabel, filter.invoices ? QString("From Inv No # %1  To Inv No # %2")
                                                      .arg(filter.invoices->from)
                                                      .arg(filter.invoices->to)
                                                : QStringLiteral("Inv No #   All ")},
        {Layout::AreaLabel, chosen("Area : ", filter.area, request.areaEntry)},
        {Layout::CompanyLabel, chosen("Company : ", filter.company, request.companyEntry)},
        {Layout::CustomerLabel, chosen("Customer : ", filter.customer, request.customerEntry)},
        {Layout::ItemLabel, filter.itemCode
                                ? "Item Name : " + *filter.itemCode + ": " + request.itemName
                                : QStringLiteral("ItemName : All")},
        {Layout::ReportingDateLabel,
         "Reporting Date : " + FormatPattern::apply(today, "mmmm dd, yyyy")},
    };
}

QString SaleReportReports::hospitalShare(double netAmountTotal) {
    return Rounding::formatted(0.05 * netAmountTotal, 2);
}
