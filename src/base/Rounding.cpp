#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

// Exact powers of ten, so that a rounding never calls `pow`: glibc's `pow` runs many times
// slower once other code has left the vector registers' upper halves in use.
constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double scaleFor(int decimals) {
    if (decimals >= 0 && decimals < int(std::size(PowersOfTen)))
        return PowersOfTen[decimals];
    return std::pow(10.0, decimals);
}

// Tolerance for deciding that a scaled value sits on a half: the error of a typed
// two-decimal amount after scaling is far below this, a real fraction far above.
// Capped so that large amounts keep it far below the half itself: uncapped it reaches
// 0.5 at 5e8 and every fraction would count as a half.
double halfTolerance(double scaled) {
    return std::min(1e-9 * std::max(1.0, std::fabs(scaled)), 1e-3);
}

double roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    const double tolerance = halfTolerance(x);
    if (std::fabs(fraction - 0.5) <= tolerance)
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return fraction < 0.5 ? lower : lower + 1.0;
}

double roundHalfAway(double x) {
    const double magnitude = std::fabs(x);
    const double lower = std::floor(magnitude);
    const double fraction = magnitude - lower;
    const double result = fraction + halfTolerance(magnitude) >= 0.5 ? lower + 1.0 : lower;
    return std::copysign(result, x);
}

} // namespace

namespace Rounding {

double rounded(double value, int decimals) {
    const double scale = scaleFor(decimals);
    const double result = roundHalfEven(value * scale) / scale;
    return result == 0.0 ? 0.0 : result;
}

double formattedValue(double value, int decimals) {
    const double scale = scaleFor(decimals);
    const double result = roundHalfAway(value * scale) / scale;
    return result == 0.0 ? 0.0 : result;
}

QString formatted(double value, int decimals) {
    return QString::number(formattedValue(value, decimals), 'f', decimals);
}

long long intDiv(double dividend, double divisor) {
    const auto a = static_cast<long long>(rounded(dividend));
    const auto b = static_cast<long long>(rounded(divisor));
    if (b == 0)
        throw std::domain_error("Division by zero");
    return a / b;
}

long long intMod(double dividend, double divisor) {
    const auto a = static_cast<long long>(rounded(dividend));
    const auto b = static_cast<long long>(rounded(divisor));
    if (b == 0)
        throw std::domain_error("Division by zero");
    return a % b;
}

} // namespace Rounding
