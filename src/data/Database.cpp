#include "data/Database.h"

#include "base/Session.h"
#include "data/SqlDialect.h"
#include "data/SqlError.h"
#include "data/StatementCache.h"
#include "data/StatementValues.h"

#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <sqlite3.h>

namespace {

SqlError errorOf(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return SqlError(text, sql, code);
}

SqlError engineError(sqlite3* db, int code, const QString& sql) {
    return SqlError(QString::fromUtf8(sqlite3_errmsg(db)), sql, code & 0xff);
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Leaves a statement ready for its next run and holding no values of this one.
class ResetAfterRun {
public:
    explicit ResetAfterRun(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetAfterRun() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    ResetAfterRun(const ResetAfterRun&) = delete;
    ResetAfterRun& operator=(const ResetAfterRun&) = delete;

private:
    sqlite3_stmt* statement;
};

} // namespace

Database::Database(const Session& session) : name(session.connectionName()), owner(&session) {}

Database::Database(QString connectionName) : name(std::move(connectionName)) {}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(name, false);
}

sqlite3* Database::handle() const {
    if (owner && owner->statementCache())
        return owner->statementCache()->connection();
    const QVariant h = connection().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// The session's cache knows its connection and lives only while that connection is open,
// so a kept statement needs no look-up in Qt's connection registry.
StatementCache* Database::cache(sqlite3* connection) const {
    if (!owner)
        return nullptr;
    if (!owner->statementCache() || owner->statementCache()->connection() != connection)
        owner->setStatementCache(std::make_shared<StatementCache>(connection));
    return owner->statementCache();
}

sqlite3* Database::openHandle(const QString& sql) const {
    // A session's cache exists only while its connection is open.
    const bool kept = owner && owner->statementCache();
    sqlite3* db = kept || connection().isOpen() ? handle() : nullptr;
    if (!db)
        throw SqlError("The data file is not open.", sql);
    if (owner && owner->nextStatementFails())
        throw SqlError("Injected failure", sql);
    return db;
}

void Database::execute(const QString& sql, const QVariantList& params,
                       const std::function<bool(sqlite3_stmt*)>& onRow) const {
    sqlite3* db = openHandle(sql);
    StatementCache* kept = cache(db);
    sqlite3_stmt* statement = kept ? kept->find(sql) : nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> once;
    if (!statement) {
        const QString engineSql = SqlDialect::translate(sql);
        if (kept) {
            statement = kept->prepare(sql, engineSql);
        } else {
            const QByteArray text = engineSql.toUtf8();
            sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
            once.reset(statement);
        }
        if (!statement) {
            const int code = sqlite3_errcode(db);
            if (code == SQLITE_OK)
                throw SqlError("The statement is empty.", sql);
            throw engineError(db, code, sql);
        }
    }
    const ResetAfterRun reset(statement);
    if (const int rc = StatementValues::bind(statement, params); rc != SQLITE_OK) {
        if (rc == SQLITE_RANGE)
            throw SqlError("Parameter count mismatch", sql, rc);
        throw engineError(db, rc, sql);
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (!onRow || !onRow(statement))
            return;
    if (rc != SQLITE_DONE)
        throw engineError(db, rc, sql);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params) const {
    if (StatementCache::keepable(sql)) {
        execute(sql, params, nullptr);
        return QSqlQuery();
    }
    openHandle(sql);
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(SqlDialect::translate(sql)))
        throw errorOf(query, sql);
    for (const QVariant& param : params)
        query.addBindValue(param);
    if (!query.exec())
        throw errorOf(query, sql);
    return query;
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
    QVariant first;
    execute(sql, params, [&first](sqlite3_stmt* statement) {
        first = StatementValues::column(statement, 0);
        return false;
    });
    return first;
}

std::optional<QVariantList> Database::firstRow(const QString& sql,
                                               const QVariantList& params) const {
    std::optional<QVariantList> row;
    execute(sql, params, [&row](sqlite3_stmt* statement) {
        row = StatementValues::row(statement);
        return false;
    });
    return row;
}

QList<QVariantList> Database::rows(const QString& sql, const QVariantList& params) const {
    QList<QVariantList> all;
    execute(sql, params, [&all](sqlite3_stmt* statement) {
        all << StatementValues::row(statement);
        return true;
    });
    return all;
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
