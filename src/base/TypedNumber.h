#pragma once

#include <QString>

// What the shop keeper typed into a box, read as a number the way the sheet always has:
// the leading number of the text ("12abc" is 12, "1.2.3" is 1.2), 0 when there is none.
class TypedNumber {
public:
    static double valueOf(const QString& text);
    // Whole text is a number (surrounding blanks allowed); "Recovery" is not.
    static bool isNumber(const QString& text);
};
