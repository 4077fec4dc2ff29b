/*
 * Checks the administrator password for a locked feature. On success it clears the session's
 * window flags, runs the caller's action with the code and, for most codes, clears the check flag
 * too; cancel clears only the check flag.
 */
#include "security/FeatureCheck.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"

#include <algorithm>

FeatureCheck::FeatureCheck(Session& session, QString code, Action onSuccess)
    : session(session), checkCode(std::move(code)), action(std::move(onSuccess)) {}

bool FeatureCheck::verify(const QString& typed) const {
    if (AdministratorPassword(session).matchesExact(typed))
        return true;
    session.prompter().inform("Password invalid. Can not open", "Sorry!", Prompter::Icon::Critical);
    return false;
}

void FeatureCheck::succeed() const {
    // The flags are cleared before the action runs, and the check flag only after it.
    for (const int flag : flagsToClear())
        session.setWindowOpen(flag, false);
    if (action)
        action(checkCode);
    if (clearsCheckFlag(checkCode))
        session.setWindowOpen(CheckFlag, false);
}

void FeatureCheck::cancel() const {
    session.setWindowOpen(CheckFlag, false);
}

bool FeatureCheck::clearsCheckFlag(const QString& code) {
    constexpr std::array<const char*, 5> keepers{"BANK", "ADD", "YEARREP", "SALE", "DSALE2"};
    const QString capitals = code.toUpper();
    // The comparison uses the capitalised code, so "sale" keeps the flag just as "SALE" does.
    return std::none_of(keepers.begin(), keepers.end(),
                        [&](const char* keeper) { return capitals == QLatin1String(keeper); });
}
