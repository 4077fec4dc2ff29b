/*
 * Raises and lowers the shared session count in `info`, and marks the session so that lower()
 * takes one off only after a raise().
 */
#include "data/SessionCount.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <cstdlib>

int SessionCount::raise(const Database& db, Session& session) {
    const SettingsStore settings(db);
    // A stored -3 reads as 3, so the new count is 4.
    const int count = std::abs(settings.integer(SettingsRow::SessionCount)) + 1;
    settings.write(SettingsRow::SessionCount, count);
    session.setCountedInSessions(true);
    return count;
}

void SessionCount::lower(const Database& db, Session& session) {
    if (!session.countedInSessions())
        return;
    // The mark is cleared first, so a repeated lower() returns early.
    session.setCountedInSessions(false);
    db.tryRun("update info set valu=cstr(cint(valu)-1) where nbr=?", {SettingsRow::SessionCount});
}
