/*
 * Formats invoice amounts through Rounding, either to two places or to a whole number.
 */
#include "invoicing/InvoiceAmountText.h"

#include "base/Rounding.h"

QString InvoiceAmountText::money(double value) {
    return Rounding::formatted(value, 2);
}

QString InvoiceAmountText::moneyOrEmpty(double value) {
    // Only an exact 0 is left empty.
    return value == 0 ? QString() : money(value);
}

QString InvoiceAmountText::whole(double value) {
    return Rounding::formatted(Rounding::rounded(value), 0) + ".00";
}
