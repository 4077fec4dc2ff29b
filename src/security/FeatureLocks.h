#pragma once

#include "security/FeatureLock.h"

class Session;

// The Security menu's switches. "Enable" locks without asking; "Disable" asks for a
// password: the administrator password in capitals for a feature, the login password in
// capitals for the main password. Database failures show their description ("Error").
class FeatureLocks {
public:
    explicit FeatureLocks(Session& session);

    // The row holds "1". A row that cannot be read counts as open.
    bool isLocked(FeatureLock lock) const;
    // Writes 1. False when the row could not be written.
    bool enable(FeatureLock lock) const;
    // Asks for the password and writes 0 when it matches. True when the switch was turned off;
    // a cancelled input changes nothing and says nothing.
    bool disable(FeatureLock lock) const;

private:
    bool write(FeatureLock lock, int value) const;

    Session& session;
};
