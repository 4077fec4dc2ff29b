#include "data/Database.h"

#include "base/Session.h"
#include "data/SqlDialect.h"
#include "data/SqlError.h"
#include "data/StatementCache.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {
SqlError errorOf(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return SqlError(text, sql, code);
}
} // namespace

Database::Database(const Session& session) : name(session.connectionName()), owner(&session) {}

Database::Database(QString connectionName) : name(std::move(connectionName)) {}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(name, false);
}

sqlite3* Database::handle() const {
    const QVariant h = connection().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

QSqlDatabase Database::openConnection(const QString& sql) const {
    QSqlDatabase db = connection();
    if (!db.isOpen())
        throw SqlError("The data file is not open.", sql);
    if (owner && owner->nextStatementFails())
        throw SqlError("Injected failure", sql);
    return db;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params) const {
    const QSqlDatabase db = openConnection(sql);
    if (owner && StatementCache::keepable(sql)) {
        runKept(db, sql, params);
        // The kept statement stays here; its effects are read through changes() and
        // lastInsertId().
        return QSqlQuery();
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(SqlDialect::translate(sql)))
        throw errorOf(query, sql);
    for (const QVariant& param : params)
        query.addBindValue(param);
    if (!query.exec())
        throw errorOf(query, sql);
    return query;
}

QSqlQuery& Database::runKept(const QSqlDatabase& db, const QString& sql,
                             const QVariantList& params) const {
    if (!owner->statementCache())
        owner->setStatementCache(std::make_shared<StatementCache>());
    StatementCache& cache = *owner->statementCache();
    QSqlQuery* query = cache.find(handle(), sql);
    if (!query) {
        QSqlQuery prepared(db);
        prepared.setForwardOnly(true);
        if (!prepared.prepare(SqlDialect::translate(sql)))
            throw errorOf(prepared, sql);
        query = cache.keep(sql, std::move(prepared));
    }
    for (int i = 0; i < params.size(); ++i)
        query->bindValue(i, params[i]);
    if (!query->exec())
        throw errorOf(*query, sql);
    return *query;
}

long long Database::lastInsertId() const {
    sqlite3* h = handle();
    return h ? sqlite3_last_insert_rowid(h) : 0;
}

int Database::changes() const {
    sqlite3* h = handle();
    return h ? sqlite3_changes(h) : 0;
}

QVariant Database::value(const QString& sql, const QVariantList& params) const {
    const std::optional<QVariantList> row = firstRow(sql, params);
    return row && !row->isEmpty() ? row->first() : QVariant();
}

std::optional<QVariantList> Database::firstRow(const QString& sql,
                                               const QVariantList& params) const {
    const auto read = [](QSqlQuery& query) -> std::optional<QVariantList> {
        if (!query.next())
            return std::nullopt;
        QVariantList row;
        for (int i = 0, n = query.record().count(); i < n; ++i)
            row << query.value(i);
        return row;
    };
    if (!owner) {
        QSqlQuery query = run(sql, params);
        return read(query);
    }
    const QSqlDatabase db = openConnection(sql);
    // The whole use of the statement is here, so even a reading one can be kept.
    QSqlQuery& query = runKept(db, sql, params);
    std::optional<QVariantList> row = read(query);
    query.finish();
    return row;
}

bool Database::tryRun(const QString& sql, const QVariantList& params) const {
    try {
        run(sql, params);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool Database::inTransaction() const {
    sqlite3* h = handle();
    return h != nullptr && sqlite3_get_autocommit(h) == 0;
}
