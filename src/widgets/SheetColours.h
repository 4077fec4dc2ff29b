#pragma once

#include <QColor>

class Database;

// The invoice sheet's colours, kept in settings rows 11 (window), 18 (row boxes), 19 (their
// text) and 20 (the lines between them; white when empty).
struct SheetColours {
    QColor window;
    QColor sheet;
    QColor text;
    QColor lines;

    static SheetColours read(const Database& db);
    // A stored colour: red + 256 * green + 65536 * blue.
    static QColor fromStored(unsigned value);
};
