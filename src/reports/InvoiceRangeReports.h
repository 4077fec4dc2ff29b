#pragma once

#include "printing/ReportDescription.h"
#include "reports/InvoiceRange.h"

#include <QDate>

// "Show Report" of "P R S" and "Posting Summary": the `PRS` and `Posting` reports of a range
// and area as report descriptions, on the statements their printouts read, so the screen and
// the paper show the same rows. The heading says the territory, the range and `today`.
class InvoiceRangeReports {
public:
    static ReportDescription prs(const InvoiceRange& range, const QDate& today);
    static ReportDescription posting(const InvoiceRange& range, const QDate& today);
    // The caption lines: "Starting Inv.# : 1   Ending Inv. # : 9", "Date : 09 / 05 / 2024".
    static QString rangeCaption(const InvoiceRange& range);
    static QString dateCaption(const QDate& today);
};
