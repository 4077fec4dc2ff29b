#include "data/LockWaitHandler.h"

#include "base/LockWait.h"
#include "base/Session.h"
#include "data/DataConnection.h"
#include "data/Database.h"

#include <sqlite3.h>

namespace {

// Returns nonzero to try again, zero to give up (the statement then fails as busy).
int onBusy(void* context, int tries) {
    const Session& session = *static_cast<const Session*>(context);
    if (session.lockWaitOff())
        return 0;
    const int waited = tries * LockWaitHandler::StepMs;
    LockWait* wait = session.lockWait();
    if (!wait) {
        if (waited >= DataConnection::BusyTimeoutMs)
            return 0;
    } else {
        session.setWaitingForLock(true);
        const bool keep = wait->keepWaiting(waited);
        session.setWaitingForLock(false);
        if (!keep)
            return 0;
    }
    sqlite3_sleep(LockWaitHandler::StepMs);
    return 1;
}

} // namespace

void LockWaitHandler::install(const Session& session) {
    if (sqlite3* handle = Database(session).handle())
        sqlite3_busy_handler(handle, &onBusy, const_cast<Session*>(&session));
}
