/*
 * Prepares the SqlDialect translation once on the database's connection and reruns it with new
 * bindings, throwing an SqlError that carries the untranslated text.
 */
#include "stock/PreparedStatement.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "data/SqlError.h"

#include <QSqlError>

namespace {

SqlError failureOf(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    // Prefers the driver's text to Qt's general one, and keeps the low eight bits of the native
    // code.
    return SqlError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), sql,
                    error.nativeErrorCode().toInt() & 0xff);
}

} // namespace

PreparedStatement::PreparedStatement(const Session& session, const Database& db, const QString& sql)
    : session(session), text(sql), query(db.connection()) {
    query.setForwardOnly(true);
    if (!query.prepare(SqlDialect::translate(sql)))
        throw failureOf(query, sql);
}

QSqlQuery& PreparedStatement::run(const QVariantList& params) {
    if (session.nextStatementFails())
        throw SqlError("Injected failure", text);
    // finish drops the previous run's rows. The one query is returned each time, so its rows must
    // be read before the next run.
    query.finish();
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params[i]);
    if (!query.exec())
        throw failureOf(query, text);
    return query;
}
