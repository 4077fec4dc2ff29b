#pragma once

#include <QString>

// The two roundings of money. "Rounded" goes half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2);
// "formatted" goes half away from zero and gives the fixed-decimal text that is stored
// or printed ("0.00" of 2.675 is "2.68"). Both absorb the binary error of the double,
// so 2.675 counts as the half it was typed as.
namespace Rounding {

double rounded(double value, int decimals = 0);
double formattedValue(double value, int decimals = 0);
QString formatted(double value, int decimals = 0);

// Integer division and remainder: both operands rounded first (halves to even), the quotient
// truncated toward zero, the remainder with the sign of the dividend.
long long intDiv(double dividend, double divisor);
long long intMod(double dividend, double divisor);

} // namespace Rounding
