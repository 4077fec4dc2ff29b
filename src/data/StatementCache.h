#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>

struct sqlite3;

// Write statements of one connection, prepared once and run again with new values: an
// invoice save runs the same few dozen statements every time, and preparing them cost
// more than the writes. Only statements that return no rows are kept, so a caller still
// reading a result is never disturbed by another run of the same text.
class StatementCache {
public:
    // The prepared statement for `sql` on the connection `handle`; null when it is not
    // kept. Forgets everything when the connection is another than before.
    QSqlQuery* find(sqlite3* handle, const QString& sql);
    QSqlQuery* keep(const QString& sql, QSqlQuery query);
    void clear() { statements.clear(); }

    static bool keepable(const QString& sql);

private:
    static constexpr int Limit = 256;
    sqlite3* connection = nullptr;
    QHash<QString, QSqlQuery> statements;
};
