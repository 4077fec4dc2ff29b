#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `rptInvSummary`, the invoice report's printout, on the statements' frame: the title, the
// shop's heading lines by name, the range line `Label15` and "TOTAL  :" on the totals' row.
// The columns' headings, the detail and the total come from the report's columns.
class InvoiceReportLayout {
public:
    static constexpr const char* Name = "rptInvSummary";
    static constexpr const char* Title = "Invoice wise summary";
    static constexpr const char* RangeLabel = "Label15";
    static constexpr const char* TotalCaption = "LbTotal";

    static ReportLayout make(const QList<ReportColumn>& columns);
};
