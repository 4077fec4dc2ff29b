#pragma once

#include "reports/InvoiceRange.h"

#include <QString>

class Database;

// What the invoice-range printouts and reports say above their rows: the shop's name, the
// range, and the area's name.
struct InvoiceRangeHeading {
    QString company; // settings row of the company name
    InvoiceRange range;
    QString territory;

    static InvoiceRangeHeading read(const Database& db, const InvoiceRange& range);
    // The area's name; "Unknown" when there is no such area.
    static QString territoryOf(const Database& db, long long area);

    static QString territoryLine(const QString& name) { return "Territory Name : " + name; }
};
