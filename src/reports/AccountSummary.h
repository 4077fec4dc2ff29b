#pragma once

#include "printing/ReportDescription.h"
#include "reports/AccountSummaryHolder.h"

#include <optional>

class Database;

// The statements window's "&3 Account Summary" tab: one customer's account entries of a
// duration, in number order, with the balance that the last entry before the duration left
// as the opening balance, and the `AccDetail` statement of the same entries.
class AccountSummary {
public:
    static constexpr auto DefaultAccount = "4";

    // The customer of an account number, when exactly one row has it.
    static std::optional<AccountSummaryHolder> find(const Database& db, long long accountNumber);

    // The balance after the account's last entry dated before `start`; none without one.
    static std::optional<double> openingBalance(const Database& db, long long accountNumber,
                                                const QDate& start);
    static QString openingCaption(const std::optional<double>& balance);

    // The grid's entries: date, detail, total amount, credit, debit, balance.
    static ReportDescription entries(long long accountNumber, const ReportPeriod& period);
    // The printed statement (`AccDetail`) of the same entries, its captions for the holder
    // and the period; the closing balance is the last entry's, or the opening one without
    // entries.
    static ReportDescription statement(const AccountSummaryHolder& holder,
                                       const ReportPeriod& period);
    static QString periodLine(const ReportPeriod& period);
};
