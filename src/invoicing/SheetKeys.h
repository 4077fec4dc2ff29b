#pragma once

#include "base/KeyTable.h"
#include "invoicing/SheetBox.h"

#include <QString>
#include <Qt>

class InvoiceSheet;

// The key table of the invoice sheet: which call a key pressed in a box makes on the sheet.
// Keys that concern the window itself come back as what the window has to do.
class SheetKeys {
public:
    enum class Outcome {
        Ignored,        // the box handles the key as typing
        Handled,        // the sheet took it
        Minimise,       // Page Down: minimise the sheet
        Maximise,       // Page Up
        AnotherSheet,   // F1: open another sheet
        QuickAdd,       // Ctrl with the keypad's plus: the "Add Item" frame
        InvoiceStarted, // F12 started a new invoice
    };
    using Table = KeyTable<InvoiceSheet, SheetBox, Outcome>;

    static const Table& table();
    // `typed` is the box's text (the list's price boxes pass it on Enter).
    static Outcome press(InvoiceSheet& sheet, SheetBox box, int key,
                         Qt::KeyboardModifiers modifiers, const QString& typed = {});
};
