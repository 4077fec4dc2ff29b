#pragma once

#include "base/DataLocation.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class DataEngine;
class Session;
struct sqlite3;

// Runs statements on a session's main connection, whichever engine holds the data (a data
// file, or a database on a server). Values always travel as bound parameters ("?" in the
// text); table and column names come from code only. Failures throw SqlError with the
// engine's description.
class Database {
public:
    explicit Database(const Session& session);
    explicit Database(QString connectionName);

    QSqlDatabase connection() const;
    // The session whose main connection this is; null for a connection named alone.
    const Session* session() const { return owner; }
    // The data file engine's handle; null on a server or when nothing is open.
    sqlite3* handle() const;
    // For the data layer's own statements that differ between the engines.
    bool isServer() const;
    // Where the data lives, for messages: the file's path or the server's database.
    QString where() const;
    // Where the data lives: as the session opened it, else the connection's file.
    DataLocation location() const;

    // Runs a statement and returns the query positioned before its first row. Inserts,
    // updates, deletes and transaction statements run kept prepared and return an empty
    // query: read their effects through lastInsertId() and changes().
    QSqlQuery run(const QString& sql, const QVariantList& params = {}) const;
    // For the data layer's own statements written in the engine's own dialect (the server's
    // schema and functions): runs `sql` without translation.
    void runAsWritten(const QString& sql) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    // Every column of the first row; empty when there is no row.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params = {}) const;
    // Every row, read at once through a statement kept prepared: for the reads of a
    // command that runs often, where run() would prepare the statement every time.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const;
    // The same, with the names of the result's columns.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params,
                             QStringList& columns) const;
    // The same, each row handed to `take` as it is read, so a long read is never held whole.
    void eachRow(const QString& sql, const QVariantList& params, QStringList& columns,
                 const std::function<void(const QVariantList&)>& take) const;
    // Runs a statement whose failure is expected and harmless (upgrade statements); inside
    // a transaction its failure leaves the transaction as it was.
    bool tryRun(const QString& sql, const QVariantList& params = {}) const;

    // For a connection that fills a whole shop at once: from now on its commits do not wait
    // for the disk. The data stays whole; a power cut may lose the last few commits.
    void fillInBulk() const;

    // Begins a write transaction that waits its turn behind other workstations' writers.
    void beginWrite() const;
    // Runs `sql`, the open transaction's last change, and commits it (one wait on a server).
    void commitAfter(const QString& sql, const QVariantList& params) const;
    bool inTransaction() const;
    // The rowid of the last row inserted and the rows changed by the last write.
    long long lastInsertId() const;
    int changes() const;

    // A new engine for an open connection; `keep` keeps its statements prepared.
    static std::shared_ptr<DataEngine> engineFor(const QString& connectionName,
                                                 const Session* session, bool keep);

private:
    // Runs `work` on the engine for `sql`; a statement that finds the server gone, outside a
    // transaction, runs once more on a new connection when the server is back.
    template <typename Work> auto onEngine(const QString& sql, const Work& work) const;
    // The engine for `sql`, after the checks every statement passes.
    DataEngine& engine(const QString& sql) const;
    DataEngine* openEngine() const;
    // The session's data file carries the mark of a check that found it damaged (DamageMark).
    bool markedDamaged() const;

    QString name;
    const Session* owner = nullptr; // for its engine and fault-injection hook
    mutable std::shared_ptr<DataEngine> temporary;
};
