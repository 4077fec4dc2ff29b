#pragma once

// Where a command that must wait for another counter's write lock shows that it waits. The
// data layer calls it every few milliseconds while the lock is held elsewhere, on the
// thread of the command.
class LockWait {
public:
    virtual ~LockWait() = default;
    // `waitedMs` since the wait began. False gives the wait up: the command then fails
    // as a whole and writes nothing.
    virtual bool keepWaiting(int waitedMs) = 0;
};
