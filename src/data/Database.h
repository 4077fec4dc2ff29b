#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

class Session;
class StatementCache;
struct sqlite3;
struct sqlite3_stmt;

// Runs statements on a session's main connection. Values always travel as bound
// parameters ("?" in the text); table and column names come from code only.
// Failures throw SqlError with the engine's description.
class Database {
public:
    explicit Database(const Session& session);
    explicit Database(QString connectionName);

    QSqlDatabase connection() const;
    sqlite3* handle() const;

    // Runs a statement and returns the query positioned before its first row. Inserts,
    // updates, deletes and transaction statements run through the engine directly, prepared
    // once per session, and return an empty query: read their effects through
    // lastInsertId() and changes().
    QSqlQuery run(const QString& sql, const QVariantList& params = {}) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    // Every column of the first row; empty when there is no row.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params = {}) const;
    // Every row, read at once through a statement kept prepared: for the reads of a
    // command that runs often, where run() would prepare the statement every time.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const;
    // Runs a statement whose failure is expected and harmless (upgrade statements).
    bool tryRun(const QString& sql, const QVariantList& params = {}) const;

    bool inTransaction() const;
    // The rowid of the last row inserted and the rows changed by the last write.
    long long lastInsertId() const;
    int changes() const;

private:
    // Steps `sql` through the engine, calling `onRow` for each row until it returns false.
    void execute(const QString& sql, const QVariantList& params,
                 const std::function<bool(sqlite3_stmt*)>& onRow) const;
    sqlite3* openHandle(const QString& sql) const;
    StatementCache* cache(sqlite3* connection) const;

    QString name;
    const Session* owner = nullptr; // for its kept statements and fault-injection hook
};
