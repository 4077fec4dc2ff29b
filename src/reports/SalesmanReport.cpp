/*
 * Builds one salesman's item sale report. statement() sums his invoice lines per item, and
 * captions() gives the heading lines for the filters that are set. description() ties both to the
 * columns in a ReportDescription whose statement and layout lambdas keep a copy of the filters.
 * Each condition binds its value through a placeholder, appended in the same order the SQL text
 * grows.
 */
#include "reports/SalesmanReport.h"

#include "base/FormatPattern.h"
#include "layouts/SalesmanSaleLayout.h"
#include "printing/ReportBinding.h"

namespace {

QString salesmanDayText(const QDate& date) {
    return FormatPattern::apply(date, "dd-mmm-yyyy");
}

} // namespace

// Per item: QS is quantity sold, Total is quantity plus bonus, and Net is trade price times
// quantity. ifnull makes a missing value count as 0 rather than turning the sum null.
ReportStatement SalesmanReport::statement(const SalesmanFilters& filters) {
    QString sql = "select invoice.Itemcode as ItemCode, invoice.itemname as ItemName,"
                  " sum(ifnull(invoice.Qty, 0)) as QS,"
                  " sum(ifnull(invoice.Qty, 0) + ifnull(invoice.Bonus, 0)) as Total,"
                  " sum(ifnull(invoice.TradePrice, 0) * ifnull(invoice.Qty, 0)) as Net"
                  " from invpar join invoice on invoice.invno = invpar.invno"
                  " where invpar.Sid = ?";
    // The salesman's number is always the first value, bound to invpar.Sid.
    QVariantList values{filters.salesman};
    if (filters.dates) {
        // The day after the last: a date stored with its time still falls on its day.
        sql += " and invpar.dat >= ? and invpar.dat < ?";
        values << filters.dates->fromText() << filters.dates->endText();
    }
    if (filters.invoices) {
        sql += " and invpar.invno >= ? and invpar.invno <= ?";
        values << filters.invoices->from << filters.invoices->to;
    }
    // Area is matched through the customer's Terr with exists, so each invoice line counts at most
    // once even if several customer rows match.
    if (filters.area) {
        sql += " and exists (select 1 from customer where customer.accno = invpar.Accno"
               " and customer.Terr = ?)";
        values << filters.area->code;
    }
    // One stock row of the item meets the company and the groups together; an item with
    // several stock rows still counts its lines once.
    if (filters.company || filters.groups) {
        sql += " and exists (select 1 from stock where stock.Itemcode = invoice.Itemcode";
        if (filters.company) {
            sql += " and stock.cmp = ?";
            values << filters.company->code;
        }
        if (filters.groups) {
            sql += " and stock.Grop >= ? and stock.Grop <= ?";
            values << filters.groups->from << filters.groups->to;
        }
        sql += ")";
    }
    // Grouping by code and name together gives an item sold under two names one row for each name.
    sql += " group by invoice.Itemcode, invoice.itemname"
           " order by invoice.Itemcode, invoice.itemname";
    return {sql, values};
}

// The salesman line is always present. Each other line appears only when its filter is set.
QList<std::pair<QString, QString>> SalesmanReport::captions(const SalesmanFilters& filters) {
    using Layout = SalesmanSaleLayout;
    QList<std::pair<QString, QString>> lines{
        {Layout::SalesmanLabel,
         "Saleman: " + QString::number(filters.salesman) + "  " + filters.salesmanName}};
    if (filters.dates)
        lines.append({Layout::DatesLabel, "From :" + salesmanDayText(filters.dates->from) +
                                              "  To : " + salesmanDayText(filters.dates->to)});
    if (filters.invoices)
        lines.append({Layout::InvoicesLabel,
                      "From Inv No :" + QString::number(filters.invoices->from) +
                          "    To Inv No : " + QString::number(filters.invoices->to)});
    if (filters.area)
        lines.append({Layout::AreaLabel, "Area Name : " + filters.area->text});
    if (filters.company)
        lines.append({Layout::CompanyLabel, "Company Name : " + filters.company->text});
    if (filters.groups)
        lines.append({Layout::GroupLabel, "From Group :" + filters.groups->from +
                                              "   To Group : " + filters.groups->to});
    return lines;
}

ReportDescription SalesmanReport::description(const SalesmanFilters& filters) {
    ReportDescription report;
    report.name = SalesmanSaleLayout::Name;
    report.title = [](const ReportParameters&) { return QString(SalesmanSaleLayout::Title); };
    // The salesman and any period also go into the report's defaults.
    report.defaults.code = filters.salesman;
    report.defaults.codeName = filters.salesmanName;
    if (filters.dates)
        report.defaults.period = *filters.dates;
    ReportColumn net = ReportColumn::money("Net", "Net", 1600, true);
    // The Net column's total is given the name NetTotal from the layout.
    net.totalName = SalesmanSaleLayout::NetTotal;
    report.columns = {
        ReportColumn::text("Code", "ItemCode", 1300),
        ReportColumn::text("Item Name", "ItemName", 4300),
        ReportColumn::number("Qty", "QS", 1100),
        ReportColumn::number("Total", "Total", 1100),
        net,
    };
    report.statement = [filters](const ReportParameters&) { return statement(filters); };
    // The layout first takes the report headings from the database by position, then sets the
    // filter captions on the report header.
    report.layout = [filters](const Database& db, const ReportParameters&, const ReportResult&) {
        ReportLayout layout = SalesmanSaleLayout::make();
        ReportBinding::setReportHeadingsByPosition(layout, db);
        for (const auto& [label, text] : captions(filters))
            layout.setCaption(ReportSectionId::ReportHeader, label, text);
        return layout;
    };
    return report;
}
