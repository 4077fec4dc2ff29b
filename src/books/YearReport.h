#pragma once

#include <optional>

class Session;

// The current month's row of the year report (`YearRep`) and the month's net sale.
class YearReport {
public:
    explicit YearReport(const Session& session);

    // Refreshes this month's sale, profit, expenses, assets and liabilities; adds the row
    // when the month has none and leaves a month with two rows alone. Returns the month's
    // profit; nothing in old-data mode.
    std::optional<double> updateYearReportMonth() const;

    // This month's sale net of returns; 0 in old-data mode.
    double monthNetSale() const;

private:
    const Session& session;
};
