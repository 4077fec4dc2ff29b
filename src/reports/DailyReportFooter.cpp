/*
 * Works the footer texts from the grand total rounded to two decimals: a total of 100 gives a
 * discount of 13.50 and a payable amount of 86.50.
 */
#include "reports/DailyReportFooter.h"

#include "base/Rounding.h"

DailyReportFooter DailyReportFooter::of(double grandTotal) {
    const double shown = Rounding::formattedValue(grandTotal, 2);
    const double discount = Rounding::formattedValue(shown * DiscountRate, 2);
    return {Rounding::formatted(shown, 2), Rounding::formatted(discount, 2),
            Rounding::formatted(shown - discount, 2)};
}
