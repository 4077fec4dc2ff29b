#pragma once

#include "data/GridContent.h"

#include <QString>
#include <atomic>

class Session;

// A statement typed into the table view: one select, run on a connection of its own to the
// session's data (ReadOnlySelect), so it reads and never shows a password row. It runs on the
// calling thread, which may be any: a set `stop` ends it at once, and so does its time limit.
class TableQuery {
public:
    // A result is shown up to this many rows, so a table of a million lines does not hold
    // the window.
    static constexpr int ShownRows = 5000;
    // A statement still running after this long is stopped.
    static constexpr int TimeLimitMs = 30000;
    static constexpr const char* Title = "Table View";

    struct Result {
        bool ok = false;
        QString failure;       // why not, when not ok and not stopped
        GridContent grid;      // "S.NO" and the result's names; an empty value as "0"
        bool cut = false;      // more rows than ShownRows
        bool stopped = false;  // `stop` was set before it ended
        bool timedOut = false; // the time limit ended it
    };

    explicit TableQuery(const Session& session, int timeLimitMs = TimeLimitMs);

    Result run(const QString& sql) const;
    Result run(const QString& sql, const std::atomic<bool>& stop) const;

    // The administrator password, asked as "Execute" asks it; true when it was given. The
    // table view reads every table, so it opens for the administrator only.
    static bool admitted(Session& session);
    // What is said when the time limit stopped a statement.
    QString timeLimitText() const;

private:
    const Session& session;
    int timeLimitMs;
};
