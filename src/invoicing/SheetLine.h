#pragma once

#include <QString>

// One line of the invoice while it is typed; the save writes the same fields to `invoice`.
// Amounts are kept as the two-decimal values the boxes showed when the line was completed.
struct SheetLine {
    QString code;
    QString name;
    int quantity = 0;    // units, not packs
    double price = 0;    // sale price of one unit
    double net = 0;      // line net amount
    double discount = 0; // percent
    double profit = 0;   // before the line's share of the over-all discount
    double tax = 0;      // sales tax of one unit
    double retail = 0;   // retail price of one unit
    double share = 0;    // `sepd`: the line's share of the over-all discount
    double unitCost = 0; // cost of one unit when the line was completed (`PerP`)

    bool isEmpty() const { return code.isEmpty(); }

    // (net / quantity - unit tax - unit cost) * quantity, two decimals half away from zero.
    static double profitOf(double net, int quantity, double tax, double unitCost);
    // (1 - discount / 100) * (price * quantity) + tax * quantity, two decimals.
    static double netOf(double price, int quantity, double discount, double tax);
};
