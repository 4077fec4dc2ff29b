#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `rptNearExp`, what is on hand and expires soon: the title "Near Expiry", the line
// "Expiring before: " and the month under it, then the batches under "ItemCode:", "ItemName:",
// "Batch:", "On Hand:", "Exp_Date:", "Value:" (at cost, totalled) and "Supplier:".
class NearExpiryReportLayout {
public:
    static constexpr const char* Name = "rptNearExp";
    static constexpr const char* Title = "Near Expiry";
    static constexpr const char* LimitLabel = "LbLimit";
    static constexpr const char* LimitCaption = "Expiring before: ";

    static ReportLayout make(const QString& limitText);
    static QList<ReportColumn> columns();
};
