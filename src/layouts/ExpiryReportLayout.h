#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `rptExp`, the batches expiring in one month: the title "Expiry Report", the month line
// `LbMonth` ("Expiry Month: " and the month, "Mar-2027") under it, then the batches under the
// columns "ItemCode:", "ItemName:", "Batch:", "Qty:", "On Hand:", "Exp_Date:"; the date and the
// page numbers in the page footer.
class ExpiryReportLayout {
public:
    static constexpr const char* Name = "rptExp";
    static constexpr const char* Title = "Expiry Report";
    static constexpr const char* MonthLabel = "LbMonth";
    static constexpr const char* MonthCaption = "Expiry Month: ";

    // `monthText` as the month line shows it ("Mar-2027").
    static ReportLayout make(const QString& monthText);
    static QList<ReportColumn> columns();
};
