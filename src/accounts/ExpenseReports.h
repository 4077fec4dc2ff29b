#pragma once

#include "accounts/ExpenseView.h"
#include "printing/ReportDescription.h"

// The expenses of a view as report descriptions: the expenditure tab's grid (serial, code,
// head, date, detail, amount in serial order, the amount totalled) and the `rptExpEN`
// printout of "REPORT" over the same rows. The view travels in the parameters (its kind as
// the choice, its period, its head's code).
class ExpenseReports {
public:
    static ReportDescription grid(const ExpenseView& view);
    static ReportDescription printout(const ExpenseView& view);
    static ReportStatement statement(const ExpenseView& view);
    static QString title(const ExpenseView& view);
    // The total line under the grid: "Total : " and the amount column's total, two decimals.
    static QString totalLine(const ReportResult& rows);
};
