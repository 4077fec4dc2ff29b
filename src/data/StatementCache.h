#pragma once

#include <QHashFunctions>
#include <QString>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// The statements of one session's main connection, prepared once and run again with new
// values: an invoice save runs the same few dozen statements every time, and preparing
// them, and passing them through Qt's driver, cost more than the writes themselves. The
// cache lives only while its connection is open: the session drops it whenever the data
// file is opened or closed, which also finalizes every statement before the close.
class StatementCache {
public:
    explicit StatementCache(sqlite3* connection) : db(connection) {}

    sqlite3* connection() const { return db; }
    // The statement kept for `sql`; null when there is none yet.
    sqlite3_stmt* find(const QString& sql) const;
    // Prepares `sql` (already in the engine's dialect as `engineSql`) and keeps it; null
    // when it cannot be prepared, the engine's error then being on the connection.
    sqlite3_stmt* prepare(const QString& sql, const QString& engineSql);

    // The statements that return no rows and that run() keeps; every other statement is
    // kept only when it is read at once (Database::value, firstRow, rows).
    static bool keepable(const QString& sql);

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    static constexpr size_t Limit = 256;
    sqlite3* db;
    std::unordered_map<QString, std::unique_ptr<sqlite3_stmt, Finalizer>> statements;
};
