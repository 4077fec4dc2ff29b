/*
 * Formats the cells of the invoice-range printouts and places them on a line.
 */
#include "reports/PrintoutCells.h"

#include "base/Rounding.h"

#include <algorithm>

QString PrintoutCells::amount(double value) {
    return Rounding::formatted(value, 2);
}

QString PrintoutCells::quantity(double value) {
    return Rounding::formatted(value, 0);
}

QString PrintoutCells::withBonus(double quantity, double bonus) {
    const QString sold = PrintoutCells::quantity(quantity);
    // A bonus that rounds to 0, such as 0.4, is left off. A negative bonus keeps its own minus
    // sign, since only positive ones get "+".
    if (Rounding::formattedValue(bonus, 0) == 0)
        return sold;
    return sold + (bonus > 0 ? "+" : "") + PrintoutCells::quantity(bonus);
}

int PrintoutCells::startBefore(int column, const QString& text) {
    // Column 10 with "abc" gives 7; text too long for the column is clamped to start at 1.
    return std::max(1, column - static_cast<int>(text.size()));
}

void PrintoutCells::before(TextPage::Line& line, int column, const QString& text) {
    if (!text.isEmpty())
        line.at(startBefore(column, text), text);
}

void PrintoutCells::upTo(TextPage::Line& line, int column, const QString& text, int next) {
    // Column 8 with next 20 allows 11 characters; a next at or before column + 1 allows none.
    line.at(column, text, std::max(0, next - 1 - column));
}
