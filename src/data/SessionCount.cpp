#include "data/SessionCount.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsStore.h"

#include <cstdlib>

namespace {
constexpr int CountRow = 48;
}

int SessionCount::raise(const Database& db, Session& session) {
    const SettingsStore settings(db);
    const int count = std::abs(settings.integer(CountRow)) + 1;
    settings.write(CountRow, count);
    session.setCountedInSessions(true);
    return count;
}

void SessionCount::lower(const Database& db, Session& session) {
    if (!session.countedInSessions())
        return;
    session.setCountedInSessions(false);
    db.tryRun("update info set valu=cstr(cint(valu)-1) where nbr=48");
}
