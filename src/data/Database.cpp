#include "data/Database.h"

#include "base/Session.h"
#include "data/SqlDialect.h"
#include "data/SqlError.h"

#include <QSqlDriver>
#include <QSqlError>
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

QSqlQuery Database::run(const QString& sql, const QVariantList& params) const {
    QSqlDatabase db = connection();
    if (!db.isOpen())
        throw SqlError("The data file is not open.", sql);
    if (owner && owner->nextStatementFails())
        throw SqlError("Injected failure", sql);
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

QVariant Database::value(const QString& sql, const QVariantList& params) const {
    QSqlQuery query = run(sql, params);
    return query.next() ? query.value(0) : QVariant();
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
