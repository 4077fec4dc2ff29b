#pragma once

#include "data/SqlError.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

struct sqlite3;

// What runs a session's statements on one kind of engine: the data file's embedded engine
// or a PostgreSQL server. Database forwards to it; nothing above the data layer sees it.
// Each engine gives back the same values for the same statement: whole numbers as
// qlonglong, fractions as double, texts as QString, an empty column as a null text.
class ChangedRows;

class DataEngine {
public:
    virtual ~DataEngine() = default;

    // While a command counts what it changes (ChangedRows), Database tells it each write.
    ChangedRows* changedRows = nullptr;
    // The table of a server's commit marks (CommitMarks): the engine's own writes, never
    // counted as what a command changed.
    static constexpr auto CommitMarkTable = "commitmark";

    virtual bool isServer() const = 0;
    // The embedded engine's handle; null on a server.
    virtual sqlite3* fileHandle() const { return nullptr; }

    virtual QSqlQuery run(const QString& sql, const QVariantList& params) = 0;
    // Runs a statement whose failure is expected and harmless; false when it failed. Inside a
    // transaction its failure leaves the transaction as it was.
    virtual bool tryRun(const QString& sql, const QVariantList& params) {
        try {
            run(sql, params);
            return true;
        } catch (const SqlError&) {
            return false;
        }
    }
    // A statement written in this engine's own dialect, run without translation.
    virtual void runAsWritten(const QString& sql) { run(sql, {}); }
    virtual QVariant value(const QString& sql, const QVariantList& params) = 0;
    virtual std::optional<QVariantList> firstRow(const QString& sql,
                                                 const QVariantList& params) = 0;
    // Every row; the result's column names too when `columns` is given.
    virtual QList<QVariantList> rows(const QString& sql, const QVariantList& params,
                                     QStringList* columns) = 0;
    // Every row handed over one at a time, the columns' names first; an engine that receives
    // its result whole hands over its rows.
    virtual void eachRow(const QString& sql, const QVariantList& params, QStringList& columns,
                         const std::function<void(const QVariantList&)>& take) {
        for (const QVariantList& row : rows(sql, params, &columns))
            take(row);
    }

    // Begins a write transaction, queued behind every other workstation's writer.
    virtual void beginWrite() = 0;
    // Runs `sql`, the transaction's last change, and commits: on a server in one message.
    virtual void commitAfter(const QString& sql, const QVariantList& params) {
        run(sql, params);
        run("COMMIT", {});
    }
    virtual bool inTransaction() const = 0;
    virtual long long lastInsertId() const = 0;
    virtual int changes() const = 0;
    // Connects again after the connection broke (a server that went away and is back);
    // false when it can not, or tried too short a while ago.
    virtual bool reconnect() { return false; }
};
