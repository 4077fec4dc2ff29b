/*
 * Turns a completed sheet line into the texts its row of boxes shows.
 */
#include "invoicing/RowTexts.h"

#include "base/Rounding.h"
#include "invoicing/SheetLine.h"

RowTexts RowTexts::of(const SheetLine& line) {
    // A line without a code gives seven empty texts.
    if (line.isEmpty())
        return {};
    return {line.code,
            line.name,
            Rounding::formatted(line.price, 2),
            QString::number(line.quantity),
            Rounding::formatted(line.tax, 2),
            Rounding::formatted(line.discount, 2),
            Rounding::formatted(line.net, 2)};
}
