#include "data/TimerTick.h"

#include "base/EventLog.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <exception>

namespace {

// For one tick the session's connection tries the write lock once instead of waiting for
// another counter.
class NoWaitForLock {
public:
    explicit NoWaitForLock(const Session& session) : session(session) {
        session.setLockWaitOff(true);
    }
    ~NoWaitForLock() { session.setLockWaitOff(false); }
    NoWaitForLock(const NoWaitForLock&) = delete;
    NoWaitForLock& operator=(const NoWaitForLock&) = delete;

private:
    const Session& session;
};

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
    // A command of this window is waiting for the lock in the middle of its transaction:
    // the tick comes back later.
    if (session.waitingForLock())
        return false;
    // An old closing's data is only looked at: its queue and drafts are not this day's work.
    if (session.oldDataMode())
        return false;
    try {
        const NoWaitForLock noWait(session);
        tick();
    } catch (const SqlError& error) {
        // Another counter is saving: nothing to say, the next tick comes back.
        if (!FailureCause::inUseElsewhere(error)) {
            fail(QString("%1 (%2)").arg(FailureCause::of(error), Database(session).where()));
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
    // What is said elsewhere than by the prompter, which logs its own, is logged here.
    if (say) {
        session.log().failure(text);
        say(text);
    } else
        session.prompter().inform(text, "Not Done", Prompter::Icon::Warning);
}
