#pragma once

#include "printing/ReportDescription.h"

class QDate;

// The daily report's two printouts as report descriptions: "Create Daily Report" (`rptLP`,
// every invoice line of a day with its form and invoice number) and "Duration Report"
// (`rptLP2`, each item sold over a period with its quantity, average net price and amount).
// The footer's grand total is the amount column's total over the very rows shown: a line
// whose company is missing from the company list still shows, as "Unknown".
class DailyReports {
public:
    static constexpr const char* UnknownCompany = "Unknown";

    static ReportDescription daily(const QDate& day, const QString& workstationTag);
    static ReportDescription duration(const ReportPeriod& period, const QString& workstationTag);

    static ReportStatement dailyStatement(const ReportPeriod& period);
    static ReportStatement durationStatement(const ReportPeriod& period);
    // "Invoice No : " with the first and last sale invoice numbers of the period.
    static QString invoiceRange(const Database& db, const ReportPeriod& period);
};
