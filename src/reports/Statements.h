#pragma once

#include "printing/ReportDescription.h"
#include "reports/SaleFigures.h"

#include <QStringList>

class Database;

// The statements window's "&1 Reports" tab: the sale, profit and return figures of a duration
// and its five printouts. Every duration is a range of dates with its year, read through the
// date indexes; "This &Month" runs from the first of the month to today.
class Statements {
public:
    static constexpr auto MessageTitle = "Statements";

    // The printouts of the frame "Criteria", in its order.
    enum class Report { ProfitWiseSale, SaleReport, PurchaseReport, SaleReturn, PurchaseReturn };
    static QStringList reportCaptions();

    // The days a chosen duration covers: this month ends today.
    static ReportPeriod covered(const ReportPeriod& chosen, const QDate& today);

    // The summary box's title for the duration.
    static QString summaryTitle(const ReportPeriod& period);
    // Sale invoices' lines net of their share of the over-all discount, and the returns as
    // they stand (their amounts are already net of it), in double precision.
    static SaleFigures figures(const Database& db, const ReportPeriod& period);

    static ReportDescription report(Report report, const ReportPeriod& period);
    // The printouts' date line and the sale return's period line.
    static QString dateLine(const ReportPeriod& period);
    static QString returnPeriodLine(const ReportPeriod& period);
};
