/*
 * Describes the books check for the report window: a fixed title noting that an empty list means
 * agreement, six columns, and the statement that `BooksCheck` supplies, whatever the parameters
 * are.
 */
#include "maintenance/BooksCheckReport.h"

#include "books/BooksCheck.h"

ReportDescription BooksCheckReport::description() {
    ReportDescription made;
    made.name = Name;
    made.title = [](const ReportParameters&) {
        return QString(Title) + ": what disagrees (nothing listed: the books agree)";
    };
    // Each field name here must match a column name that `BooksCheck::statement()` returns, or
    // that column prints empty.
    made.columns = {
        ReportColumn::text("What must agree", "Identity", 4200),
        ReportColumn::text("Where", "Place", 2200),
        ReportColumn::money("The books say", "Stated", 1500),
        ReportColumn::money("The rows make", "Counted", 1500),
        ReportColumn::money("Difference", "Difference", 1400),
        ReportColumn::text("Look at", "Look at", 3600),
    };
    made.statement = [](const ReportParameters&) {
        return ReportStatement{BooksCheck::statement(), {}};
    };
    return made;
}
