#pragma once

#include "printing/ReportLayout.h"

#include <QDate>

class Database;
struct CustomerDay;

// The thermal printouts of the daily invoicing record, filled and bound through the report
// connection: a customer's day on `rptF8Therm` and the open balances on `rptF8Therm2`.
// Errors pass to the caller as SqlError.
class InvoiceRecordReports {
public:
    // The day's lines that still hold goods, as its dot-matrix printout has them; the footer's
    // previous balance is the balance before the day, its net balance the balance now.
    static ReportLayout customerDay(const Database& db, const CustomerDay& day);
    // The customers owing more than 5 who did not buy on `date`.
    static ReportLayout openBalances(const Database& db, const QDate& date);
};
