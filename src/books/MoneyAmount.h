#pragma once

#include <cmath>

// The books keep money to the paisa, as given. An amount under half a paisa either way is
// nothing: what a double leaves of a difference of equal amounts, never money itself.
namespace MoneyAmount {

inline bool isNothing(double amount) {
    return std::fabs(amount) < 0.005;
}

} // namespace MoneyAmount
