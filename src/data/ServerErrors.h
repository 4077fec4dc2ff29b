#pragma once

#include "data/SqlError.h"

class QSqlError;
struct pg_conn;

// A server's failure as the SqlError the data file's engine would raise for the same
// cause, so that every message and retry reads one kind of code: a lost or refused
// connection is ServerUnreachable; a lock that could not be had, busy; a full disk, full;
// no permission, permission; anything else, a plain error with the server's own words.
class ServerErrors {
public:
    static SqlError of(const QSqlError& error, const QString& sql, pg_conn* connection);
    // Why a connection to the server could not be made, in a shop keeper's words.
    static QString reasonNotOpened(const QSqlError& error);
    // The data file engine's code for a server's SQLSTATE.
    static int codeOf(const QString& sqlState);
};
