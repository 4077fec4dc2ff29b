#pragma once

#include "base/DataLocation.h"
#include "data/LockWaitHandler.h"
#include "data/SqlError.h"

#include <QString>

// Opens and closes the named connections of a session on a data file (WAL journal, a busy
// timeout so workstations queue, the program's SQL functions registered) or on a shop's
// database on a server.
class DataConnection {
public:
    // `Counter`: a workstation's main connection, read-write. On a server its statement that
    // meets a lock gives up after ServerLockStepMs and is tried again through
    // LockWaitHandler, as the file's busy handler waits, so the window shows the wait and can
    // give it up; none runs past ServerStatementLimitMs. The window's thread never hangs on
    // the server.
    enum class Mode { ReadWrite, ReadOnly, Counter };
    // How long a statement waits for another workstation's write lock.
    static constexpr int BusyTimeoutMs = LockWaitHandler::BusyTimeoutMs;
    static constexpr int ServerLockStepMs = 100;
    static constexpr int ServerStatementLimitMs = SqlError::ServerTimeLimitMs;

    struct Result {
        bool ok = false;
        QString error;        // the engine's description when not ok
        bool damaged = false; // the file is there but its image is damaged
    };

    // Opens `connectionName` on an existing file; never creates one.
    static Result open(const QString& connectionName, const QString& path,
                       Mode mode = Mode::ReadWrite);
    // On a file, as above; on a server, connects to the shop's database, which must exist.
    static Result open(const QString& connectionName, const DataLocation& location,
                       Mode mode = Mode::ReadWrite);
    // Creates an empty file (owner-only permissions) and opens it.
    static Result create(const QString& connectionName, const QString& path);
    static void close(const QString& connectionName);
    static bool isOpen(const QString& connectionName);
};
