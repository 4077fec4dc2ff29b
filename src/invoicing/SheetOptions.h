#pragma once

class Session;

// The main window's option switches that the sheet obeys, read when a rule needs them, so a
// switch changed at the main window counts at once.
struct SheetOptions {
    bool doubleEntriesAllowed = false; // "Dou&ble Entries" at "&Allow"
    bool directInvoicing = false;      // "&Negative Stock" at "Direct Invoiceing"
    bool discountFromData = false;     // "Discount on Invoice" at "From Data fixed"
    bool profitShown = false;          // "&Daily Profit" at "Show"

    // A switch that cannot be read stays on the safe side (the defaults above).
    static SheetOptions read(Session& session);
};
