/*
 * Reads and writes the Security menu's lock switches in the settings rows through SettingsStore.
 * isLocked reads a row's flag, enable writes 1, and disable writes 0 only after the typed password
 * matches.
 */
#include "security/FeatureLocks.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/LoginPassword.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"

FeatureLocks::FeatureLocks(Session& session) : session(session) {}

bool FeatureLocks::isLocked(FeatureLock lock) const {
    try {
        // A read failure is swallowed and reported as open; nothing is shown to the user.
        return SettingsStore(Database(session)).flag(featureLockRow(lock));
    } catch (const SqlError&) {
        return false;
    }
}

bool FeatureLocks::write(FeatureLock lock, int value) const {
    try {
        SettingsStore(Database(session)).write(featureLockRow(lock), value);
        return true;
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return false;
    }
}

bool FeatureLocks::enable(FeatureLock lock) const {
    return write(lock, 1);
}

bool FeatureLocks::disable(FeatureLock lock) const {
    Prompter& prompter = session.prompter();
    const std::optional<QString> answer =
        prompter.input("Enter Password please", "Old Password", "xxxxx", true);
    if (!answer)
        return false;
    const bool mainPassword = lock == FeatureLock::MainPassword;
    // The main password is checked against the login password, and every other lock against the
    // administrator password with case ignored.
    const bool right = mainPassword ? LoginPassword(session).matches(*answer)
                                    : AdministratorPassword(session).matchesIgnoringCase(*answer);
    if (!right) {
        prompter.inform("Invalid Passward. Can not Disable", "Invalid Password",
                        Prompter::Icon::Information);
        return false;
    }
    // A failed write has already shown its error, so this returns false without a second message.
    if (!write(lock, 0))
        return false;
    if (mainPassword)
        prompter.inform("Passward Disabled", "Password Disabled", Prompter::Icon::None);
    return true;
}
