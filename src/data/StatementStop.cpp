/*
 * Makes a worker's connection stoppable by a shared flag. For the file engine it sets a busy
 * timeout and a progress handler that reads the flag. For a PostgreSQL connection through Qt's
 * driver, it starts a thread that polls the flag and sends a cancel request. The destructor ends
 * and joins that thread.
 */
#include "data/StatementStop.h"

#include "data/Database.h"

#include <QSqlDriver>
#include <chrono>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

constexpr int WorkerBusyMs = 60000;

int stopRequested(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

void StatementStop::watchFile(sqlite3* handle, const std::atomic<bool>& stop) {
    // The handler runs every 1000 engine steps, and a nonzero return interrupts the statement; the
    // const_cast only suits the C API's void*, since the handler just loads the flag.
    sqlite3_progress_handler(handle, 1000, stopRequested, const_cast<std::atomic<bool>*>(&stop));
}

StatementStop::StatementStop(const Database& db, const std::atomic<bool>& stop) {
    if (sqlite3* handle = db.handle()) {
        sqlite3_busy_timeout(handle, WorkerBusyMs);
        watchFile(handle, stop);
        return;
    }
    const QSqlDatabase connection = db.connection();
    const QVariant driverHandle = connection.driver() ? connection.driver()->handle() : QVariant();
    // Other drivers, or a driver with no native handle, leave the connection unwatched.
    if (connection.driverName() != "QPSQL" || !driverHandle.isValid())
        return;
    PGconn* server = *static_cast<PGconn* const*>(driverHandle.data());
    PGcancel* cancel = server ? PQgetCancel(server) : nullptr;
    if (!cancel)
        return;
    // The server's statement runs on the worker's thread, inside the driver: only another
    // thread can ask for it to end.
    watcher = std::thread([this, cancel, &stop] {
        while (!over.load()) {
            if (stop.load()) {
                char reason[256];
                // One cancel is sent and the loop ends; `reason` receives any error text, which is
                // not read.
                PQcancel(cancel, reason, sizeof reason);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        PQfreeCancel(cancel);
    });
}

StatementStop::~StatementStop() {
    // Setting `over` before the join ends the polling loop within about 20 ms, so the thread never
    // outlives `this`, which it captures.
    over = true;
    if (watcher.joinable())
        watcher.join();
}
