/*
 * Runs statements on the embedded engine's connection handle. execute() takes a statement from the
 * cache by its text as written, or prepares the translated text. It then binds the values, steps
 * the statement and hands each row to a callback. value, firstRow, rows and eachRow differ only in
 * the callbacks they pass. run() sends non-keepable statements through Qt's driver on the named
 * connection. Every failure becomes an SqlError carrying the primary result code.
 */
#include "data/FileEngine.h"

#include "data/SqlDialect.h"
#include "data/SqlError.h"
#include "data/StatementValues.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <sqlite3.h>

namespace {

// Used for errors from Qt's driver. An extended code of 266 becomes 266 & 0xff = 10, the primary
// code. A native code that is not a number reads as 0.
SqlError errorOf(const QSqlQuery& query, const QString& sql) {
    const QSqlError error = query.lastError();
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // Uses the engine's own text when the driver has it, and the driver's message otherwise.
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

FileEngine::FileEngine(QString connectionName, sqlite3* handle, bool keep)
    : name(std::move(connectionName)), db(handle),
      kept(keep ? std::make_unique<StatementCache>(handle) : nullptr) {}

void FileEngine::execute(const QString& sql, const QVariantList& params,
                         const std::function<bool(sqlite3_stmt*)>& onRow,
                         const std::function<void(sqlite3_stmt*)>& onStart) {
    // The lookup uses the untranslated text, so a statement kept prepared is translated only the
    // first time it runs.
    sqlite3_stmt* statement = kept ? kept->find(sql) : nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> once;
    if (!statement) {
        const QString engineSql = SqlDialect::translate(sql);
        if (kept) {
            statement = kept->prepare(sql, engineSql);
        } else {
            const QByteArray text = engineSql.toUtf8();
            sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
            // A statement prepared for this run alone is finalized when `once` leaves scope, on
            // return or on a throw.
            once.reset(statement);
        }
        // For text holding only spaces or comments, the engine hands back no statement and still
        // reports SQLITE_OK. Any other null comes with an error code.
        if (!statement) {
            const int code = sqlite3_errcode(db);
            if (code == SQLITE_OK)
                throw SqlError("The statement is empty.", sql);
            throw engineError(db, code, sql);
        }
    }
    // Declared after `once`, so it is destroyed first: the statement is reset and its values are
    // cleared before it is finalized. This also leaves a kept statement reusable when binding, a
    // callback or a step throws.
    const ResetAfterRun reset(statement);
    if (const int rc = StatementValues::bind(statement, params); rc != SQLITE_OK) {
        if (rc == SQLITE_RANGE)
            throw SqlError("Parameter count mismatch", sql, rc);
        throw engineError(db, rc, sql);
    }
    if (onStart)
        onStart(statement);
    int rc;
    // A null onRow, or one that returns false, stops after the first row. The early return skips
    // the DONE check, and the reset then ends the statement.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (!onRow || !onRow(statement))
            return;
    if (rc != SQLITE_DONE)
        throw engineError(db, rc, sql);
}

QSqlQuery FileEngine::run(const QString& sql, const QVariantList& params) {
    // A keepable statement has no rows to hand back, so an empty query is returned.
    if (StatementCache::keepable(sql)) {
        execute(sql, params, nullptr);
        return QSqlQuery();
    }
    QSqlQuery query(QSqlDatabase::database(name, false));
    query.setForwardOnly(true);
    if (!query.prepare(SqlDialect::translate(sql)))
        throw errorOf(query, sql);
    for (const QVariant& param : params)
        query.addBindValue(param);
    if (!query.exec())
        throw errorOf(query, sql);
    return query;
}

QVariant FileEngine::value(const QString& sql, const QVariantList& params) {
    QVariant first;
    execute(sql, params, [&first](sqlite3_stmt* statement) {
        first = StatementValues::column(statement, 0);
        return false;
    });
    return first;
}

std::optional<QVariantList> FileEngine::firstRow(const QString& sql, const QVariantList& params) {
    std::optional<QVariantList> row;
    execute(sql, params, [&row](sqlite3_stmt* statement) {
        row = StatementValues::row(statement);
        return false;
    });
    return row;
}

QList<QVariantList> FileEngine::rows(const QString& sql, const QVariantList& params,
                                     QStringList* columns) {
    QList<QVariantList> all;
    // This is passed to execute as onStart, so the names are filled once from the prepared
    // statement, even when no row comes back.
    const auto names = [columns](sqlite3_stmt* statement) {
        if (!columns)
            return;
        columns->clear();
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            *columns << QString::fromUtf8(sqlite3_column_name(statement, i));
    };
    execute(
        sql, params,
        [&all](sqlite3_stmt* statement) {
            all << StatementValues::row(statement);
            return true;
        },
        names);
    return all;
}

void FileEngine::eachRow(const QString& sql, const QVariantList& params, QStringList& columns,
                         const std::function<void(const QVariantList&)>& take) {
    execute(
        sql, params,
        [&take](sqlite3_stmt* statement) {
            take(StatementValues::row(statement));
            return true;
        },
        [&columns](sqlite3_stmt* statement) {
            columns.clear();
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                columns << QString::fromUtf8(sqlite3_column_name(statement, i));
        });
}

void FileEngine::beginWrite() {
    // IMMEDIATE takes the write lock at once, so two workstations queue instead of
    // failing halfway.
    execute("BEGIN IMMEDIATE", {}, nullptr);
}

bool FileEngine::inTransaction() const {
    // The engine leaves autocommit mode while a BEGIN is open, so zero means a transaction is
    // open.
    return sqlite3_get_autocommit(db) == 0;
}

// This and changes() read the handle itself, so they reflect the last write on this connection,
// whichever engine or query ran it.
long long FileEngine::lastInsertId() const {
    return sqlite3_last_insert_rowid(db);
}

int FileEngine::changes() const {
    return sqlite3_changes(db);
}
