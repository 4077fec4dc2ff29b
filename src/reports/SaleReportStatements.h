#pragma once

#include "printing/ReportDescription.h"
#include "reports/SaleReportFilter.h"

// The sale report's statements over the invoice lines the filter lets through, in invoice and
// line order. A line of a return invoice (numbered below 0) counts its amount against the sale
// ("net amount"); a line's profit counts with the sign of its sold less returned quantity, a
// line returned in full counting 0 ("net profit"); an invoice numbered 0 counts nothing.
class SaleReportStatements {
public:
    // The list as the window shows it, a page of `rows` from `offset`: Dated, InvNo, ItemCode,
    // ItemName, Sale, Ret, NetSale, then Prof (with profit) or Dis (the line's discount), and
    // NetAmt, amounts as two-decimal texts.
    static ReportStatement listPage(const SaleReportFilter& filter, bool withProfit, int rows,
                                    int offset);
    // One row over the same lines: NetAmt, the net amount total, and Prof, the net profit total.
    static ReportStatement totals(const SaleReportFilter& filter);
    // The printed reports' rows, values unformatted: Dat, InvNo, ItemCode, ItemName, Sale, Ret,
    // NetSale, Prof or Dis, NetAmt, and with `retail` the line's TradePrice.
    static ReportStatement report(const SaleReportFilter& filter, bool withProfit, bool retail);

    static QString signedNet();
    static QString signedProfit();
};
