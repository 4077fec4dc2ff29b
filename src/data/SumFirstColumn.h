#pragma once

#include <QString>
#include <QVariantList>

class Database;

// The total of a statement's first column as a two-decimal text ("0.00", halves away
// from zero): the value of a single row, the sum of several, "0.00" for none. Empty
// values and texts that are no number count as 0. Errors pass to the caller as SqlError.
class SumFirstColumn {
public:
    static QString of(const Database& db, const QString& sql, const QVariantList& params = {});
};
