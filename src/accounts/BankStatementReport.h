#pragma once

#include "printing/ReportDescription.h"

#include <QDate>

// The printed bank statement (`BStatement`): one bank's movements of a period in number order,
// with the balance after each; the bank and the period in its heading and the balance after
// the last movement in its footer. "&Print Statement" opens it for the chosen bank and the
// four months up to today.
class BankStatementReport {
public:
    // Asks for the bank and the period; its defaults are `parameters(bank, bankName, today)`.
    static ReportDescription description(long long bank, const QString& bankName,
                                         const QDate& today);
    static ReportParameters parameters(long long bank, const QString& bankName, const QDate& today);
    // The footer's balance: the last row's, or without rows the bank's balance at the end of
    // the period.
    static double closingBalance(const Database& db, const ReportParameters& parameters,
                                 const ReportResult& rows);
};
