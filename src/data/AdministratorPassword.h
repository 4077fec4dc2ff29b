#pragma once

#include "data/PasswordChange.h"

#include <QString>

class Database;
class Session;

// The shop's administrator password (SettingsRow::AdministratorPassword), which is also the feature
// password. The session keeps the stored value; the row holds a hash once `ensureHashed` has run,
// and a plain value (the defaults row, an older data file) still compares under the same rules.
class AdministratorPassword {
public:
    explicit AdministratorPassword(Session& session);

    // Re-reads the row into the session (the administrator window does this when it opens).
    // False when the row could not be read; the kept value stays.
    bool reload() const;
    // Replaces a plain stored value by its hash, in the row and in the session. True when the
    // row holds a hash afterwards.
    bool ensureHashed() const;

    // The check window: case counts.
    bool matchesExact(const QString& typed) const;

    // What asking for the password says: the input box, and the message after a wrong one.
    struct Asking {
        QString prompt;
        QString title;
        QString wrong;
        QString wrongTitle;
        int tries = 1; // wrong passwords allowed before the command stops
    };
    // Asks through the session's prompter (the typing hidden) until the password matches
    // exactly, the box is cancelled or the tries are used up.
    bool ask(const Asking& asking) const;
    // The Security menu's "Disable": both in capitals.
    bool matchesIgnoringCase(const QString& typed) const;

    // The value a new shop's row holds until someone changes it.
    static QString initialValue();
    // Whether `stored` (a hash, or a plain value) is still that initial password.
    static bool isInitial(const QString& stored);
    // Writes the hash of `password` into the row through `db`, inside the caller's transaction
    // when it holds one; returns the stored value, for the session to keep once committed.
    QString write(const Database& db, const QString& password) const;

    // The old password must match exactly and the new one be confirmed; then the row and the
    // kept value change and "Password changed" is shown.
    PasswordChange change(const QString& oldPassword, const QString& newPassword,
                          const QString& confirm) const;

private:
    Session& session;
};
