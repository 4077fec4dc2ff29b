#include "invoicing/SheetLine.h"

#include "base/Rounding.h"

double SheetLine::profitOf(double net, int quantity, double tax, double unitCost) {
    // Multiplied out, so that a line without units still gives a profit and no division by 0.
    return Rounding::formattedValue(net - (tax + unitCost) * quantity, 2);
}

double SheetLine::netOf(double price, int quantity, double discount, double tax) {
    return Rounding::formattedValue((1 - discount / 100) * (price * quantity) + tax * quantity, 2);
}
