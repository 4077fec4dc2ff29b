#include "maintenance/TableQuery.h"

#include "base/FormatPattern.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/ServerDialect.h"
#include "data/SqlError.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>

namespace {

// The server's refusal of `sql` when it is not exactly one statement (the driver would run
// every statement of the text); empty when it is one. Preparing checks without running.
QString notOneStatement(const Database& db, const QString& sql) {
    const QSqlDatabase connected = db.connection();
    const QVariant handle = connected.driver()->handle();
    if (connected.driverName() != "QPSQL" || !handle.isValid())
        return QStringLiteral("The connection to the server is not open");
    auto* connection = *static_cast<PGconn* const*>(handle.data());
    const QByteArray text = ServerDialect::translate(sql).toUtf8();
    PGresult* prepared = PQprepare(connection, "", text.constData(), 0, nullptr);
    QString refusal;
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
        refusal = QString::fromUtf8(PQresultErrorMessage(prepared)).section('\n', 0, 0);
    PQclear(prepared);
    return refusal.remove(QRegularExpression("^ERROR:\\s*"));
}

GridContent shownRows(QSqlQuery& query, bool& cut) {
    const QSqlRecord record = query.record();
    const int fields = record.count();
    GridContent grid;
    grid.headings << QStringLiteral("S.NO");
    for (int i = 0; i < fields; ++i)
        grid.headings << record.fieldName(i);
    while (query.next()) {
        if (grid.rows.size() == TableQuery::ShownRows) {
            cut = true;
            break;
        }
        QStringList row;
        row.reserve(fields + 1);
        row << QString::number(grid.rows.size() + 1);
        for (int i = 0; i < fields; ++i) {
            const QString text = FormatPattern::apply(query.value(i), {});
            row << (text.isEmpty() ? QStringLiteral("0") : text);
        }
        grid.rows << row;
    }
    return grid;
}

} // namespace

TableQuery::TableQuery(const Session& session) : session(session) {}

TableQuery::Result TableQuery::run(const QString& sql) const {
    const Database db(session.reportConnectionName());
    Result result;
    const bool server = db.isServer();
    try {
        if (server) {
            result.failure = notOneStatement(db, sql);
            if (!result.failure.isEmpty())
                return result;
            db.run(QStringLiteral("begin transaction read only"));
        }
        QSqlQuery query = db.run(sql);
        result.grid = shownRows(query, result.cut);
        query.finish();
        if (server)
            db.run(QStringLiteral("rollback"));
        result.ok = true;
    } catch (const SqlError& error) {
        if (server && db.inTransaction())
            db.tryRun(QStringLiteral("rollback"));
        result.failure = error.description();
        result.grid = {};
        result.cut = false;
    }
    return result;
}
