#pragma once

// Filters for typed characters in text boxes. Each takes the character code of a key
// (8 backspace, 13 Enter, otherwise the character) and gives it back to accept it, or 0
// to discard it.
class KeyFilters {
public:
    // Quantities, serial numbers.
    static int digitsOnly(int code);
    // Rates and amounts that cannot go below zero.
    static int decimal(int code);
    // Amounts and adjustments that may be negative.
    static int signedDecimal(int code);
    // Amounts, and dates typed with slashes: "-", ".", "/" and digits (codes 45 to 57).
    static int amountChars(int code);
    // Names; Enter is discarded too.
    static int lettersOnly(int code);
};
