#pragma once

#include "reports/InvoiceRange.h"
#include "reports/PagedPrintout.h"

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

    // The pages of an invoice-range printout: the first opens with the shop's name, the
    // title, the range and the territory beside "Page No : 1"; every page then carries its
    // number at `pageNoColumn` and the printout's column heads.
    PagedPrintout pages(const QString& title, int pageNoColumn, void (*columnHeads)(TextPage&),
                        int pageHeightTwips) const;
};
