#pragma once

#include "printing/ReportLayout.h"

// `rptSaleMan`, one salesman's sale of items: the title, the shop's heading lines by position
// (the statement frame), and the filter lines the window fills: the salesman `Label2` on the
// first caption line, the dates `Label3` and invoice numbers `Label4` beside each other on the
// second, the area `Label5` and company `Label6` on the third, the item groups `Label7` on the
// fourth. The report footer holds "Total" on the totals' row, where the net column's total,
// named `Label14` by the report's columns, ends it. Column headings and detail come from the
// report's columns.
class SalesmanSaleLayout {
public:
    static constexpr const char* Name = "rptSaleMan";
    static constexpr const char* Title = "SALESMAN SALE REPORT";
    static constexpr const char* SalesmanLabel = "Label2";
    static constexpr const char* DatesLabel = "Label3";
    static constexpr const char* InvoicesLabel = "Label4";
    static constexpr const char* AreaLabel = "Label5";
    static constexpr const char* CompanyLabel = "Label6";
    static constexpr const char* GroupLabel = "Label7";
    static constexpr const char* NetTotal = "Label14";
    static constexpr const char* TotalCaption = "LbTotal";

    static ReportLayout make();
};
