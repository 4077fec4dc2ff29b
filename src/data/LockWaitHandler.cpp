/*
 * Decides, one step at a time, whether a busy file connection keeps waiting for another counter's
 * write lock, sleeping StepMs between tries.
 */
#include "data/LockWaitHandler.h"

#include "base/LockWait.h"
#include "base/Session.h"

#include <QThread>
#include <sqlite3.h>

namespace {

// Returns nonzero to try again, zero to give up (the statement then fails as busy).
int onBusy(void* context, int tries) {
    // The context is the session pointer that install handed to the engine.
    return LockWaitHandler::keepWaiting(static_cast<const Session*>(context), tries) ? 1 : 0;
}

} // namespace

bool LockWaitHandler::keepWaiting(const Session* session, int tries) {
    if (session && session->lockWaitOff())
        return false;
    // The engine counts earlier calls, so `tries` steps of 10 ms have passed. Without a LockWait
    // the wait ends at tries 1500, which is 15000 ms.
    const int waited = tries * StepMs;
    LockWait* wait = session ? session->lockWait() : nullptr;
    if (!wait) {
        if (waited >= BusyTimeoutMs)
            return false;
    } else {
        // The flag is set only while the LockWait decides, so the session can tell that a wait is
        // being shown.
        session->setWaitingForLock(true);
        const bool keep = wait->keepWaiting(waited);
        session->setWaitingForLock(false);
        if (!keep)
            return false;
    }
    QThread::msleep(StepMs);
    return true;
}

void LockWaitHandler::install(const Session& session, sqlite3* handle) {
    if (handle)
        sqlite3_busy_handler(handle, &onBusy, const_cast<Session*>(&session));
}
