#pragma once

#include "data/DataEngine.h"
#include "data/StatementCache.h"

#include <functional>
#include <memory>

struct sqlite3_stmt;

// The embedded engine through its C API: writes and the reads of Database::value, firstRow
// and rows run through statements kept prepared (when the engine is a session's); other
// reads go through Qt's driver, which hands back a QSqlQuery.
class FileEngine : public DataEngine {
public:
    // `keep`: keep statements prepared for the life of this object, which must then end
    // before the connection closes.
    FileEngine(QString connectionName, sqlite3* handle, bool keep);

    bool isServer() const override { return false; }
    sqlite3* fileHandle() const override { return db; }

    QSqlQuery run(const QString& sql, const QVariantList& params) override;
    QVariant value(const QString& sql, const QVariantList& params) override;
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params) override;
    QList<QVariantList> rows(const QString& sql, const QVariantList& params,
                             QStringList* columns) override;

    void beginWrite() override;
    void eachRow(const QString& sql, const QVariantList& params, QStringList& columns,
                 const std::function<void(const QVariantList&)>& take) override;
    bool inTransaction() const override;
    long long lastInsertId() const override;
    int changes() const override;

private:
    // Steps `sql` through the engine, calling `onRow` for each row until it returns false;
    // `onStart` sees the statement once, bound, before its first step.
    void execute(const QString& sql, const QVariantList& params,
                 const std::function<bool(sqlite3_stmt*)>& onRow,
                 const std::function<void(sqlite3_stmt*)>& onStart = nullptr);

    QString name;
    sqlite3* db;
    std::unique_ptr<StatementCache> kept;
};
