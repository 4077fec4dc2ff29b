#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Database;

// The columns a table has on the session's engine, in their order and named as the data
// file's tables declare them; never the server's own rowid column. For the callers that
// pass over what an older data file lacks.
class TableColumns {
public:
    // Empty when there is no such table.
    static QStringList of(const Database& db, const QString& table);
    // The columns of each of `tables`, asked at once: a server answers each question a round
    // trip later. A table the engine lacks is left out.
    static QHash<QString, QStringList> ofEach(const Database& db, const QStringList& tables);
    // Whether a column holds texts, by its declared type on the session's engine; false when
    // it cannot be read.
    static bool holdsText(const Database& db, const QString& table, const QString& column);
};
