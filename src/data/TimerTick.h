#pragma once

#include <QString>
#include <functional>

class Session;

// The ticks of one timer. A tick that fails (a full disk, a dropped table, a file another
// counter holds) is caught, so the timer keeps running and tries again on its next tick;
// the failure is said (and logged) once, not on every tick, until a tick succeeds again. A tick
// never waits for another counter's write lock: it tries once, and a lock held elsewhere is not a
// failure, only a tick that comes back later. While the session works on an old closing's
// data a tick does nothing.
class TimerTick {
public:
    using Say = std::function<void(const QString&)>;

    // `what` says what did not happen ("The unsaved invoice was not kept"); `say` shows the
    // message, the session's prompter when empty.
    TimerTick(Session& session, QString what, Say say = {});

    // Runs one tick; false when it failed.
    bool run(const std::function<void()>& tick);
    // Runs the first part of a tick that may end later through run() (when work went to
    // another thread, say); `tick` says whether an end is to come. Failures are caught and
    // said as by run(), but a tick with an end to come does not count as succeeded until its
    // end does: a failure at the end that comes back on every tick is still said once.
    bool runFirstPart(const std::function<bool()>& tick);
    // Whether the last tick failed.
    bool failing() const { return failed; }

private:
    bool attempt(const std::function<void()>& tick);
    void fail(const QString& cause);

    Session& session;
    QString what;
    Say say;
    bool failed = false;
};
