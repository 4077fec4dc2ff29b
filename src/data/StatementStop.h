#pragma once

#include <QString>
#include <atomic>
#include <thread>

class Database;
struct sqlite3;

// For work on a connection of its own on a worker thread (the day start's): while it lives, a
// set `stop` ends the statement the connection is running at once, failing it, on either
// engine (the file engine looks at the flag as it steps; a server is sent a cancel request),
// and the connection waits up to a minute for other counters' writers, since nothing is
// typed on that thread.
class StatementStop {
public:
    StatementStop(const Database& db, const std::atomic<bool>& stop);
    // The file engine's part alone, on a connection of the C API: its statements fail once
    // `stop` is set.
    static void watchFile(sqlite3* handle, const std::atomic<bool>& stop);
    ~StatementStop();
    StatementStop(const StatementStop&) = delete;
    StatementStop& operator=(const StatementStop&) = delete;

private:
    std::atomic<bool> over{false};
    std::thread watcher;
};
