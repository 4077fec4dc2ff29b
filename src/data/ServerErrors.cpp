#include "data/ServerErrors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <libpq-fe.h>
#include <sqlite3.h>

int ServerErrors::codeOf(const QString& sqlState) {
    if (sqlState.startsWith("08") || sqlState.startsWith("57P") || sqlState == "53300")
        return SqlError::ServerUnreachable;
    if (sqlState == "55P03" || sqlState == "40P01" || sqlState == "40001")
        return SQLITE_BUSY;
    if (sqlState.startsWith("53"))
        return SQLITE_FULL;
    if (sqlState == "42501" || sqlState == "25006")
        return SQLITE_PERM;
    if (sqlState.startsWith("23"))
        return SQLITE_CONSTRAINT;
    return SQLITE_ERROR;
}

namespace {

// The server names a table as it folded it; the message names it as the statement spells
// it, as the data file's engine does.
QString withStatementSpelling(QString text, const QString& sql) {
    static const QRegularExpression relation("relation \"([^\"]+)\"");
    const QRegularExpressionMatch found = relation.match(text);
    if (!found.hasMatch())
        return text;
    const QRegularExpression written("\\b" + QRegularExpression::escape(found.captured(1)) + "\\b",
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch spelled = written.match(sql);
    if (spelled.hasMatch())
        text.replace(found.capturedStart(1), found.capturedLength(1), spelled.captured());
    return text;
}

} // namespace

SqlError ServerErrors::of(const QSqlError& error, const QString& sql, pg_conn* connection) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // "ERROR:  relation ... does not exist" reads better without the severity.
    if (text.startsWith("ERROR:"))
        text = text.mid(6).trimmed();
    // A failure without a state comes from the client library, not the server: with a
    // connection that broke, or one the library no longer has, it is the server gone.
    const bool lost = connection == nullptr || PQstatus(connection) == CONNECTION_BAD ||
                      (error.nativeErrorCode().isEmpty() &&
                       (text.contains("connection") || text.contains("server closed")));
    // The server's own words are the first line: the lines after it (the statement's line,
    // a hint, a function's context, the driver's SQLSTATE) are for a programmer.
    text = withStatementSpelling(text.section('\n', 0, 0).trimmed(), sql);
    int code = lost ? SqlError::ServerUnreachable : codeOf(error.nativeErrorCode());
    // Stopped by the connection's own time limit, not by a request to stop it.
    if (!lost && error.nativeErrorCode() == "57014" && text.contains("statement timeout"))
        code = SqlError::ServerTimeLimit;
    return SqlError(text, sql, code);
}

QString ServerErrors::reasonNotOpened(const QSqlError& error) {
    const QString text =
        (error.databaseText().isEmpty() ? error.text() : error.databaseText()).simplified();
    if (text.contains("password authentication failed") || text.contains("no password supplied"))
        return "the server does not accept the user name and password";
    if (text.contains("role \"") && text.contains("does not exist"))
        return "the server does not know the user";
    if (text.contains("database \"") && text.contains("does not exist"))
        return "there is no such database on the server";
    if (text.contains("permission denied"))
        return "the user may not use that database";
    return "the server can not be reached (" + text + ")";
}
