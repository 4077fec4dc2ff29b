#pragma once

#include "data/PasswordChange.h"

#include <QString>

class Session;

// The login password of this computer: the first line of the machine folder's password
// file, kept by the session from start-up. It is compared in capitals. The file holds a
// hash of the capitals; an empty line is the empty password of a new installation, and a
// plain line (an older file) still compares in capitals.
class LoginPassword {
public:
    explicit LoginPassword(Session& session);

    bool matches(const QString& typed) const;

    // Checks the old password, then that the new one was typed the same twice (both in
    // capitals); then rewrites the file and the kept line and says "PassWord Changed".
    PasswordChange change(const QString& oldPassword, const QString& newPassword,
                          const QString& again) const;

private:
    // The file line for a password: empty for the empty password, otherwise a hash.
    QString lineFor(const QString& password) const;

    Session& session;
};
