#pragma once

#include "data/DataEngine.h"

#include <QDateTime>
#include <QString>

class Database;

// The marks that the shop's write transactions leave on a server as they commit (table
// `commitmark`: a random token, the workstation and the time). A commit whose answer is lost
// with the connection may or may not have taken; its mark, looked for once the server answers
// again, says which. A data file always knows how its commit ended and keeps no marks.
class CommitMarks {
public:
    static constexpr auto Table = DataEngine::CommitMarkTable;

    enum class Found { Yes, No, CannotTell };

    // Makes the table on a server that lacks it; nothing on a data file.
    static void ensureTable(const Database& db);
    // A new mark's token.
    static QString make();
    // Writes the mark `token` as the open transaction's last row and commits it.
    static void commitWith(const Database& db, const QString& token);
    // Whether the transaction that wrote `token` committed. It waits for the writers' lock
    // first, so that a commit still under way on a lost connection has ended either way;
    // CannotTell while the server can not be reached or the lock can not be had.
    static Found lookFor(const Database& db, const QString& token);
    // Drops the marks older than a week: no window keeps one that long.
    static void prune(const Database& db, const QDateTime& now);
};
