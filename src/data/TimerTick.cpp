#include "data/TimerTick.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/DataConnection.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <exception>
#include <sqlite3.h>

namespace {

// For one tick the session's connection tries the write lock once instead of waiting for
// another counter; the wait of every other statement comes back after it.
class NoWaitForLock {
public:
    explicit NoWaitForLock(const Session& session) : handle(Database(session).handle()) {
        if (handle)
            sqlite3_busy_timeout(handle, 0);
    }
    ~NoWaitForLock() {
        if (handle)
            sqlite3_busy_timeout(handle, DataConnection::BusyTimeoutMs);
    }
    NoWaitForLock(const NoWaitForLock&) = delete;
    NoWaitForLock& operator=(const NoWaitForLock&) = delete;

private:
    sqlite3* handle;
};

bool heldByAnotherCounter(const SqlError& error) {
    return error.engineCode() == SQLITE_BUSY || error.engineCode() == SQLITE_LOCKED;
}

} // namespace

TimerTick::TimerTick(Session& session, QString what, Say say)
    : session(session), what(std::move(what)), say(std::move(say)) {}

bool TimerTick::run(const std::function<void()>& tick) {
    if (!attempt(tick))
        return false;
    failed = false;
    return true;
}

bool TimerTick::runFirstPart(const std::function<bool()>& tick) {
    bool handedOn = false;
    if (!attempt([&] { handedOn = tick(); }))
        return false;
    if (!handedOn)
        failed = false;
    return true;
}

bool TimerTick::attempt(const std::function<void()>& tick) {
    try {
        const NoWaitForLock noWait(session);
        tick();
    } catch (const SqlError& error) {
        // Another counter is saving: nothing to say, the next tick comes back.
        if (!heldByAnotherCounter(error)) {
            const QString file = Database(session).connection().databaseName();
            fail(QString("%1 (%2)").arg(FailureCause::of(error), file));
        }
        return false;
    } catch (const std::exception& error) {
        fail(QString::fromLocal8Bit(error.what()));
        return false;
    } catch (...) {
        fail("an error the program did not expect");
        return false;
    }
    return true;
}

void TimerTick::fail(const QString& cause) {
    if (failed)
        return;
    // Marked before the message: a message box lets the next tick run while it is open.
    failed = true;
    const QString text = what + ": " + cause + ". It is tried again shortly.";
    if (say)
        say(text);
    else
        session.prompter().inform(text, "Not Done", Prompter::Icon::Warning);
}
