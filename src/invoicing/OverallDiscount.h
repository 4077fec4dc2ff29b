#pragma once

#include "base/TypedNumber.h"

#include <QString>

// The "Discount  (Over All)" frame: "&1 Percent" with its percent box or "&2  Rupees" with
// its amount box, or neither. The texts are saved with the invoice (`d4`, `d5`).
struct OverallDiscount {
    enum class Mode { None, Percent, Rupees };

    Mode mode = Mode::None;
    QString percentText;
    QString amountText;

    double percent() const { return TypedNumber::valueOf(percentText); }
    double amount() const { return TypedNumber::valueOf(amountText); }
};
