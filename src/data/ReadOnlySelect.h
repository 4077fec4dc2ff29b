#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A select the shop keeper typed, run so that it can only read and never shows a password,
// on a connection the caller opened for it alone. It must be one statement and a query (its
// first word `select` or `with`); its first `limit` rows are read.
//
// The settings rows that hold passwords are left out of `info`, whichever way the statement
// reaches the table. On a data file `info` is a view without them, and the engine's authorizer
// lets the statement read only, and read the table itself only through that view. On a server
// they are deleted inside the statement's own transaction, which is read-only from then on and
// always rolled back, and the statement runs as a cursor, which takes nothing but a query. A
// result that still holds a stored password's text (the server's column statistics) is
// refused.
//
// Failures and refusals throw SqlError, with the engine's description or words of its own.
class ReadOnlySelect {
public:
    struct Rows {
        QStringList columns;
        QList<QVariantList> rows;
        bool cut = false; // the statement had more rows than `limit`
    };

    // `timeLimitMs` also bounds the statement on a server, for a counter that is gone.
    static Rows read(const Database& db, const QString& typed, int limit, int timeLimitMs);

    // The `info` rows that hold passwords.
    static QList<int> passwordRows();
};
