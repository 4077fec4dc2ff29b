#pragma once

#include "printing/TextPage.h"

#include <QString>

// How the invoice-range printouts fill their columns: amounts with two decimals, quantities as
// whole numbers, and nothing cut that a shop keeper needs to read (a number too long for its
// column pushes left, never loses a digit; only names are shortened, to leave a blank before
// the next column).
class PrintoutCells {
public:
    static QString amount(double value);
    static QString quantity(double value);
    // A quantity with its bonus after it ("10+2"); the bonus only when it is not 0.
    static QString withBonus(double quantity, double bonus);

    // Text printed from `column` minus its length (so its last character is at `column` - 1);
    // from column 1 when it is longer than that.
    static void before(TextPage::Line& line, int column, const QString& text);
    // The first column `before` prints `text` at.
    static int startBefore(int column, const QString& text);
    // Text from `column`, shortened so that a blank stays before column `next`.
    static void upTo(TextPage::Line& line, int column, const QString& text, int next);
};
