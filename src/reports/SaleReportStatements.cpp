/*
 * Builds the sale report's SQL by joining invoice lines to their invpar header, appending the
 * filter's conditions and an ending, and binding the filter's values first. The list page, the
 * totals and the printed rows share this join and these conditions, so the totals cover the same
 * lines the list and reports show. The sign rules for net amount and profit are kept in signedNet
 * and signedProfit and pasted into each select.
 */
#include "reports/SaleReportStatements.h"

namespace {

constexpr const char* SaleLines = " from invoice, invpar where invoice.invno=invpar.invno";
// The order pages are read in: each invoice's lines through the invoice numbers' indexes,
// so the first page of a long list comes without reading the rest.
constexpr const char* SaleLineOrder = " order by invpar.invno, invoice.Nbr, invoice.rowid";

// Only the condition's values are bound here. A caller whose ending has placeholders must append
// those values after these.
ReportStatement saleLinesWith(const QString& select, const SaleReportFilter& filter,
                              const QString& ending) {
    const ReportStatement condition = filter.condition();
    return {select + SaleLines + condition.sql + ending, condition.values};
}

// NetSale is sold less returned: Qty 5 with Ret 2 gives 3.
QString saleLineColumns() {
    return QStringLiteral("invpar.invno as InvNo, invoice.Itemcode as ItemCode,"
                          " invoice.itemname as ItemName, invoice.Qty as Sale, invoice.Ret as Ret,"
                          " invoice.Qty-invoice.Ret as NetSale");
}

} // namespace

// Invoice -7 with Net 50 counts as -50, and invoice 0 counts 0 whatever its Net is.
QString SaleReportStatements::signedNet() {
    return QStringLiteral("case when invpar.invno>0 then invoice.Net"
                          " when invpar.invno<0 then -invoice.Net else 0 end");
}

// Qty 0 with Ret 3 gives -Profit, while Qty 3 with Ret 3 gives 0.
QString SaleReportStatements::signedProfit() {
    return QStringLiteral("case when invoice.Qty-invoice.Ret>0 then invoice.Profit"
                          " when invoice.Qty-invoice.Ret<0 then -invoice.Profit else 0 end");
}

ReportStatement SaleReportStatements::listPage(const SaleReportFilter& filter, bool withProfit,
                                               int rows, int offset) {
    // format(...,'0.00') makes the amounts into two-decimal texts for the grid.
    const QString third = withProfit ? "format(" + signedProfit() + ",'0.00') as Prof"
                                     : QStringLiteral("format(invoice.Disc,'0.00') as Dis");
    ReportStatement made =
        saleLinesWith("select format(invpar.dat,'dd-MMM-yy') as Dated, " + saleLineColumns() +
                          ", " + third + ", format(" + signedNet() + ",'0.00') as NetAmt",
                      filter, QString(SaleLineOrder) + " limit ? offset ?");
    // These are appended after the filter's values to match "limit ? offset ?" at the end of the
    // SQL.
    made.values << rows << offset;
    return made;
}

ReportStatement SaleReportStatements::totals(const SaleReportFilter& filter) {
    // The totals take no ordering ending, since one summed row has no order.
    return saleLinesWith("select sum(" + signedNet() + ") as NetAmt, sum(" + signedProfit() +
                             ") as Prof",
                         filter, QString());
}

ReportStatement SaleReportStatements::report(const SaleReportFilter& filter, bool withProfit,
                                             bool retail) {
    const QString third =
        withProfit ? signedProfit() + " as Prof" : QStringLiteral("invoice.Disc as Dis");
    return saleLinesWith("select invpar.dat as Dat, " + saleLineColumns() + ", " + third + ", " +
                             signedNet() + " as NetAmt" +
                             (retail ? ", invoice.TradePrice as TradePrice" : ""),
                         filter, SaleLineOrder);
}
