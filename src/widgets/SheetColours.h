#pragma once

#include <QColor>

class Database;

// The invoice sheet's colours, kept in their settings rows: the window, the row boxes, their
// text and the lines between them (white when empty).
struct SheetColours {
    QColor window;
    QColor sheet;
    QColor text;
    QColor lines;

    static SheetColours read(const Database& db);
    // A stored colour: red + 256 * green + 65536 * blue.
    static QColor fromStored(unsigned value);
};
