#pragma once

#include "printing/ReportDescription.h"

// The year report (`YearReport`): every month of the year report's rows, the years apart, with
// its sale and profit (live and moved there by closings), net profit, assets, liabilities, net
// assets and expenses.
class YearReports {
public:
    static ReportDescription description();
    static ReportStatement statement();
    // Each month's expenses (`ExpYear`, `ExpMonth`, `Amount`): the one figure of a month's
    // expenses for the year report and the daily report's chart.
    static QString monthExpensesSql();
};
