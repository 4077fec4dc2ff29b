#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `YearReport`: the title "Year Report", one group per year (the heading "Year" with the year,
// `Yr`), the months under the column heads, each year closed by "Year  Total :" with the
// year's sale, profit, net profit and expenses, and "Grant Total :" before the totals of sale,
// profit and net profit that the totalled columns give.
class YearReportLayout {
public:
    static constexpr const char* Name = "YearReport";
    static constexpr const char* Title = "Year Report";
    static constexpr const char* YearColumn = "Yr";

    static ReportLayout make(const QList<ReportColumn>& columns);
    // The year, then the month's figures by the names of the statement's columns.
    static QList<ReportColumn> columns();
};
