#pragma once

#include <QColor>

class Database;

// An entry form's colours, kept in four settings rows: the window, the row boxes, their text
// and the lines between them. The invoice sheet and the stock entry form each keep theirs.
struct SheetColours {
    // One colour's settings row, and the colour shown while the row is empty.
    struct Row {
        int number = 0;
        unsigned whenEmpty = 0;
    };
    // Where a form keeps its four colours.
    struct Rows {
        Row window;
        Row sheet;
        Row text;
        Row lines;
    };

    QColor window;
    QColor sheet;
    QColor text;
    QColor lines;

    // The invoice sheet's rows (11, 18, 19, 20: an empty one black, as a stored 0 would be,
    // the lines white) and the stock entry form's (21 to 24, each with a colour of its own).
    static Rows invoiceSheetRows();
    static Rows stockEntryRows();
    // The stock card view's (29 to 32, with the stock entry form's colours when empty).
    static Rows stockCardRows();
    // The invoice view's (25 to 28).
    static Rows invoiceViewRows();

    static SheetColours read(const Database& db, const Rows& rows);
    // The invoice sheet's colours.
    static SheetColours read(const Database& db) { return read(db, invoiceSheetRows()); }
    // A stored colour: red + 256 * green + 65536 * blue.
    static QColor fromStored(unsigned value);
};
