#pragma once

#include <QString>
#include <optional>

// A salesman's or an invoice's number as typed into a box that takes digits and a point: a
// whole number from 0 to `Largest`, blanks around it allowed. "1.5", "." and an empty box are
// no number: read as one, they would store a fraction in a whole-number column or match
// nothing without saying so.
class SalesmanNumber {
public:
    static constexpr long long Largest = 999'999'999;

    static std::optional<long long> read(const QString& typed);
};
