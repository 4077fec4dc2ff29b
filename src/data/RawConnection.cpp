/*
 * Wraps the sqlite3 C interface for work outside the session's Qt connections. open keeps the
 * handle in a smart pointer that closes it with sqlite3_close_v2, and each prepared statement is
 * finalized by its own deleter. The one-value helpers run a statement and read the first column of
 * its first row. Failures come back as null, empty or nullopt, and errorCode and errorText then
 * say why.
 */
#include "data/RawConnection.h"

#include <QFile>
#include <sqlite3.h>

void RawConnection::StatementCloser::operator()(sqlite3_stmt* statement) const {
    // Finalizing a null statement does nothing, so an empty Statement is harmless.
    sqlite3_finalize(statement);
}

void RawConnection::Closer::operator()(sqlite3* handle) const {
    // sqlite3_close_v2 puts off the real close until every statement of the handle is finalized.
    sqlite3_close_v2(handle);
}

bool RawConnection::open(const QString& path, int flags) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    // The engine hands back a handle even when opening fails; it carries the error text.
    db.reset(handle);
    return rc == SQLITE_OK;
}

void RawConnection::close() {
    db.reset();
}

RawConnection::Statement RawConnection::prepare(const QString& sql) const {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.get(), text.constData(), int(text.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

bool RawConnection::exec(const QString& sql) const {
    return sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<qint64> RawConnection::integer(const QString& sql) const {
    const Statement statement = prepare(sql);
    // A statement without rows gives nullopt, just as an error does.
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    // A NULL value reads as 0.
    return sqlite3_column_int64(statement.get(), 0);
}

QString RawConnection::text(const QString& sql) const {
    const Statement statement = prepare(sql);
    // An empty text stands for no row and for an error alike.
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
}

QString RawConnection::integrityProblem() const {
    const Statement statement = prepare("PRAGMA integrity_check");
    if (!statement)
        return errorText();
    QStringList lines;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        lines << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    if (rc != SQLITE_DONE)
        return errorText();
    // A healthy file gives the single row "ok".
    if (lines == QStringList{"ok"})
        return {};
    // The check lists up to a hundred faults; the first few say enough.
    return lines.mid(0, 3).join("; ");
}

int RawConnection::errorCode() const {
    // Masking keeps only the primary code: SQLITE_BUSY_RECOVERY, 261, reads as 5, SQLITE_BUSY.
    // With no handle at all, which means the engine could not allocate one, it reports out of
    // memory.
    return db ? sqlite3_errcode(db.get()) & 0xff : SQLITE_NOMEM;
}

QString RawConnection::errorText() const {
    return db ? QString::fromUtf8(sqlite3_errmsg(db.get())) : QString("out of memory");
}

QString RawConnection::quoted(const QString& name) {
    // Inner double quotes are doubled, so a"b becomes "a""b".
    return '"' + QString(name).replace('"', "\"\"") + '"';
}
