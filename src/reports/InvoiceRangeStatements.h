#pragma once

#include "printing/ReportDescription.h"
#include "reports/InvoiceRange.h"

// The statements of the invoice-range reports, one read each, with the range and the area
// bound. The invoices are those of `invpar` in the range whose customer (`customer` by account)
// belongs to the area; an empty amount or quantity counts as 0, so no line drops out of a sum.
class InvoiceRangeStatements {
public:
    // `PRS`: one row per invoice in number order: InvNo, Name, AccNo, Terr, Gross (quantity at
    // price and tax), Disc (gross less the lines' net), Net (the lines' net less their share of
    // the over-all discount).
    static ReportStatement prs(const InvoiceRange& range);
    // `Posting`: one row per item (code and name as sold) in code order: ItemCode, ItemName, QS,
    // QR, NS (sold, returned, net quantities), Gross, Disc, NetS (amounts), and the bonus
    // quantities BS, BR, BN (sold, returned, net).
    static ReportStatement posting(const InvoiceRange& range);
    // The stock invoice summary: one row per item code sold, by company and code: Cmp,
    // CompanyName, ItemCode, ItemName, Price, QS (quantity), TotS (quantity and bonus), Gross,
    // NetVal. The item's company, name and price are its stock row's (the first of its code);
    // an item gone from stock keeps what its invoice lines say, its price their average (0 over
    // no quantity); a company missing from `Company` prints without a name.
    static ReportStatement stockInvoiceSummary(const InvoiceRange& range);
};
