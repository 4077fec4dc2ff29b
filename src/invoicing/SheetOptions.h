#pragma once

class Database;

// The main window's option switches that the sheet obeys, read from their settings rows
// when a rule needs them, so a switch changed at the main window counts at once.
struct SheetOptions {
    bool doubleEntriesAllowed = false; // row 5: "&Allow" ("Y") or "&Do not allow"
    bool directInvoicing = false;      // row 9: "Direct Invoiceing" ("1") or "On Permission"
    bool discountFromData = false;     // row 61: "From Data fixed" ("1") or "Zero"
    bool profitShown = false;          // row 8: "Show" ("1") or "Hide"

    // A row that cannot be read leaves its switch on the safe side (the defaults above).
    static SheetOptions read(const Database& db);
};
