#pragma once

#include "accounts/CashSummary.h"
#include "printing/ReportDescription.h"

class Session;

// The cash in hand of a period, from the cash book (`CashinHand`): its summary, its movements
// and the four cash reports, and the correction of today's opening balance, the one row this
// window writes (through the cash book's posting).
class CashTransactions {
public:
    // The reports in the order of their choice on the report window.
    enum class Report { All, Income, Payments, Expenses };
    static constexpr auto Title = "Cash Transactions";

    explicit CashTransactions(Session& session) : session(session) {}

    CashSummary summary(const ReportPeriod& period) const;
    // The movements of the period, for the "&Details" grid.
    static ReportDescription movements(const ReportPeriod& period);
    // `CashTran` for a report and period; both can be changed on the report window.
    static ReportDescription report(Report report, const ReportPeriod& period);
    static QString reportTitle(Report report, const ReportPeriod& period);

    // "Save" of "Correct Todays Opening Balance :": posts the typed amount as an opening
    // balance correction of today. A value of 0 does nothing; what is not a number, or a
    // correction while an old period is open, is refused with a message. True when a row was
    // written.
    bool saveCorrection(const QString& typed) const;

private:
    Session& session;
};
