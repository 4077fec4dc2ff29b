#pragma once

#include <QString>

// How a printed invoice writes an amount: the print data's lines and every text style alike.
class InvoiceAmountText {
public:
    static QString money(double value);
    // Empty where the amount is 0, so that a line without discount or tax prints no cell.
    static QString moneyOrEmpty(double value);
    // Rounded to a whole number and shown with ".00".
    static QString whole(double value);
};
