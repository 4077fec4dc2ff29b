#pragma once

#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

// Values into and out of a statement run through the engine's C API, converted as Qt's
// SQLite driver converts them, so that a statement gives the same values whichever way it
// runs: empty strings, dates and invalid values bind as the driver binds them; an empty
// column reads as a null text, whole numbers as qlonglong, decimals as double.
class StatementValues {
public:
    // Binds `params` to the statement's placeholders in order; the engine's result code,
    // SQLITE_RANGE when the count differs. Texts are referred to, not copied: `params`
    // must outlive the run.
    static int bind(sqlite3_stmt* statement, const QVariantList& params);
    static QVariant column(sqlite3_stmt* statement, int index);
    static QVariantList row(sqlite3_stmt* statement);
};
