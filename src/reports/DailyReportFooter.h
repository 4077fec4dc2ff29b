#pragma once

#include <QString>

// The footer of the daily report's printouts, worked from the grand total as it is shown (two
// decimals): the discount at 13.50 % of that, and the net amount payable, the total less the
// discount as shown.
struct DailyReportFooter {
    static constexpr double DiscountRate = 0.135;

    QString total;
    QString discount;
    QString payable;

    static DailyReportFooter of(double grandTotal);
};
