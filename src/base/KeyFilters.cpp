/*
 * Each filter returns the code unchanged when its test accepts it, and 0 otherwise, through
 * acceptIf. Backspace and Enter pass every filter except lettersOnly, which lets backspace and
 * space through but drops Enter.
 */
#include "base/KeyFilters.h"

namespace {

constexpr int backspace = 8;
constexpr int enter = 13;

bool isDigit(int code) {
    return code >= '0' && code <= '9';
}

bool isEditKey(int code) {
    return code == backspace || code == enter;
}

int acceptIf(bool accepted, int code) {
    return accepted ? code : 0;
}

} // namespace

int KeyFilters::digitsOnly(int code) {
    return acceptIf(isEditKey(code) || isDigit(code), code);
}

// Characters that would change a number's value are kept here, so the box's rule sees them, rather
// than being dropped silently.
int KeyFilters::checkedNumber(int code) {
    const bool changesTheNumber =
        code == '.' || code == '-' || code == ',' || code == 'e' || code == 'E';
    return acceptIf(isEditKey(code) || isDigit(code) || changesTheNumber, code);
}

int KeyFilters::decimal(int code) {
    return acceptIf(isEditKey(code) || isDigit(code) || code == '.', code);
}

int KeyFilters::signedDecimal(int code) {
    return acceptIf(isEditKey(code) || isDigit(code) || code == '.' || code == '-', code);
}

int KeyFilters::amountChars(int code) {
    // Codes 45 to 57 are "-", ".", "/" and the digits, so a slash passes here but not in decimal
    // or signedDecimal.
    return acceptIf(isEditKey(code) || (code >= '-' && code <= '9'), code);
}

int KeyFilters::lettersOnly(int code) {
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return acceptIf(code == backspace || code == ' ' || letter, code);
}
