#pragma once

#include "printing/ReportDescription.h"

#include <QDate>

// The account reports of credit and debt: `AccDetail` (a customer's entries in number order)
// and `PartyDetail` (a party's, in serial order), with the shop's heading lines, the account's
// name, the day it was asked for, and the last entry's balance as the closing balance.
class AccountDetailReport {
public:
    static ReportDescription customer(long long accno, const QString& name, const QDate& today);
    static ReportDescription party(long long accno, const QString& name, const QDate& today);
    // The footer's figure: the last row's balance, 0 for an account without entries.
    static double closingBalance(const ReportResult& rows);
};
