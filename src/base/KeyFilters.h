#pragma once

// Filters for typed characters in text boxes. Each takes the character code of a key
// (8 backspace, 13 Enter, otherwise the character) and gives it back to accept it, or 0
// to discard it.
class KeyFilters {
public:
    // Codes and numbers that are looked up, never stored as typed.
    static int digitsOnly(int code);
    // Whole numbers (quantities, packs, loose units) and amounts whose box's NumberRule checks
    // them where the value is taken: a point, a minus sign, a comma and an exponent's "e" stay
    // as typed, so that "3.7", "-5", "1,5" or "1e3" is refused by the rule, naming the box,
    // instead of being read as 37, 5, 15 or 13.
    static int checkedNumber(int code);
    // Rates and amounts that cannot go below zero.
    static int decimal(int code);
    // Amounts and adjustments that may be negative.
    static int signedDecimal(int code);
    // Amounts, and dates typed with slashes: "-", ".", "/" and digits (codes 45 to 57).
    static int amountChars(int code);
    // Names; Enter is discarded too.
    static int lettersOnly(int code);
};
