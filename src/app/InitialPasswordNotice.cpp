#include "app/InitialPasswordNotice.h"

#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"

QString InitialPasswordNotice::refresh() {
    // An old closing's archive holds that closing's password, not the shop's.
    if (!session.oldDataMode()) {
        const bool waited = session.lockWaitOff();
        session.setLockWaitOff(true);
        try {
            const QString now =
                SettingsStore(Database(session)).text(SettingsRow::AdministratorPassword);
            if (now != stored || stored.isEmpty()) {
                stored = now;
                initial = AdministratorPassword::isInitial(now);
            }
        } catch (const SqlError&) {
            // Another counter holds the table, or the server is away: the next look tries again.
        }
        session.setLockWaitOff(waited);
    }
    return initial ? QString(Text) : QString();
}
