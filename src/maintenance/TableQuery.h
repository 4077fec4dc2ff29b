#pragma once

#include "data/GridContent.h"

#include <QString>

class Session;

// A statement typed into the table view, run on the session's report connection, which the
// engine opens read-only: it can show any table and change none. On a server the statement
// must be one statement and runs inside a read-only transaction that is rolled back, so a
// typed "set" can not make the connection writable either.
class TableQuery {
public:
    // A result is shown up to this many rows, so a table of a million lines does not hold
    // the window.
    static constexpr int ShownRows = 5000;

    struct Result {
        bool ok = false;
        QString failure;  // the engine's own description when not ok
        GridContent grid; // "S.NO" and the result's names; an empty value as "0"
        bool cut = false; // more rows than ShownRows
    };

    explicit TableQuery(const Session& session);

    Result run(const QString& sql) const;

private:
    const Session& session;
};
