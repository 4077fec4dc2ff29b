#pragma once

class Database;
class Session;

// The shared count of running sessions (SettingsRow::SessionCount).
class SessionCount {
public:
    // Adds one to the count's absolute value; returns the new count.
    static int raise(const Database& db, Session& session);
    // Takes one off, once per raised session, whichever way the session ends.
    static void lower(const Database& db, Session& session);
};
