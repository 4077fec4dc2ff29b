#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class Database;
class Session;

// A statement prepared once and run for many rows of one command (the lines of a card), so
// that a long card does not prepare the same statement for every line. Failures throw
// SqlError, and the session's fault injection reaches it as it reaches Database::run.
class PreparedStatement {
public:
    PreparedStatement(const Session& session, const Database& db, const QString& sql);

    // Runs with the values in order; the query is positioned before its first row.
    QSqlQuery& run(const QVariantList& params);

private:
    const Session& session;
    QString text;
    QSqlQuery query;
};
