#pragma once

#include "printing/ReportDescription.h"

class ReportWindow;
class Session;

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
    // The report's window: this month's row refreshed first (never on an old closing's data;
    // a failure is said and the rows shown as they stand), then the rows read.
    static ReportWindow* window(Session& session);
};
