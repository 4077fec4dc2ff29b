#pragma once

class Session;
struct sqlite3;

// The engine's wait for another counter's write lock on a session's main connection: a
// timer's tick does not wait; a command waits, showing it through the session's LockWait
// (which may give the wait up), or up to the busy timeout when there is none.
class LockWaitHandler {
public:
    static constexpr int StepMs = 10;
    // How long a wait without a LockWait lasts.
    static constexpr int BusyTimeoutMs = 15000;

    // On the session's main connection, once it is open, given its file engine's handle
    // (null on a server, whose engine asks keepWaiting itself). The session outlives it.
    static void install(const Session& session, sqlite3* handle);
    // After `tries` waits of StepMs: waits one step more and returns true, or returns false
    // to give up. Without a session, waits up to the busy timeout.
    static bool keepWaiting(const Session* session, int tries);
};
