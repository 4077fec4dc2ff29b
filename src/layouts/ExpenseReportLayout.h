#pragma once

#include "printing/ReportLayout.h"

// `rptExpEN`, the list of expenses: the title "EXPENSE DETAILS REPORT", the shop's heading
// lines (placed for the routine by name), the reporting date on a caption line, and
// "Total : " on the totals row before the total that the report's amount column gives. The
// column headings and the detail come from the report's columns.
class ExpenseReportLayout {
public:
    static constexpr const char* Name = "rptExpEN";
    static constexpr const char* Title = "EXPENSE DETAILS REPORT";
    static constexpr const char* DateLabel = "LbDate";
    static constexpr const char* TotalLabel = "LbTotal";

    static ReportLayout make();
};
