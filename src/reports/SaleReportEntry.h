#pragma once

#include <QList>
#include <QString>

class Database;

// An entry of a pick list as the shop's lists show it, "code      name", with its code kept
// apart: a chosen entry's number is its code, whatever its text holds.
struct SaleReportEntry {
    long long code = 0;
    QString text;

    static SaleReportEntry of(long long code, const QString& name);
    // The rows of `sql` (code, name) as entries. Errors pass to the caller as SqlError.
    static QList<SaleReportEntry> read(const Database& db, const QString& sql);
};
