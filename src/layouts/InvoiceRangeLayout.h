#pragma once

#include "printing/ReportLayout.h"

// `PRS` and `Posting`, the invoice-range reports of one sales area: the title, the shop's
// heading lines by position (the statement frame), the territory `LbTerritory`, the invoice
// range `LbRange` and the date `LbDate` on the caption lines, and "Total : " on the totals'
// row. The column headings, the detail and the totals come from the report's columns; the
// window fills the labels at run time.
class InvoiceRangeLayout {
public:
    static constexpr const char* PrsName = "PRS";
    static constexpr const char* PrsTitle = "P - R - S";
    static constexpr const char* PostingName = "Posting";
    static constexpr const char* PostingTitle = "POSTING OF INVOICE & RETURN";
    static constexpr const char* TerritoryLabel = "LbTerritory";
    static constexpr const char* RangeLabel = "LbRange";
    static constexpr const char* DateLabel = "LbDate";
    static constexpr const char* TotalLabel = "LbTotal";

    static ReportLayout prs();
    static ReportLayout posting();

private:
    static ReportLayout make(const QString& name, const QString& title);
};
