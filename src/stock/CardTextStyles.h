#pragma once

#include <QByteArray>

struct CardPrintData;

// The stock entry form's printouts on the line printer port: styles 0 (135 condensed
// columns), 1 (66 condensed columns), 3 (boxed, from column 9), 4 (78 columns) and 5 (80
// columns), as raw text with the printer's control codes.
class CardTextStyles {
public:
    // Whether a style goes to the port (the others print on a page printer).
    static bool onPort(int style);
    static QByteArray write(int style, const CardPrintData& data);
};
