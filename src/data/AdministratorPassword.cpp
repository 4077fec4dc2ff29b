/*
 * Keeps the administrator password's settings row and the session's kept copy in step, and checks
 * typed passwords against that kept copy. reload and ensureHashed read the row through a new
 * Database on the session and overwrite the kept value. change and write store a hash made at the
 * session's hash cost. The checks (ask, matchesExact, matchesIgnoringCase) read only the kept
 * value, so a row changed elsewhere is seen only after reload or ensureHashed has run. SQL
 * failures become false or NotSaved, except in write, which has no catch and lets a SqlError reach
 * its caller.
 */
#include "data/AdministratorPassword.h"

#include "base/PasswordHash.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"

AdministratorPassword::AdministratorPassword(Session& session) : session(session) {}

bool AdministratorPassword::reload() const {
    try {
        session.kept().adminPassword =
            SettingsStore(Database(session)).text(SettingsRow::AdministratorPassword);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool AdministratorPassword::ensureHashed() const {
    try {
        const SettingsStore settings{Database(session)};
        const QString stored = settings.text(SettingsRow::AdministratorPassword);
        // A value already in hash form is kept as it is and the row is not rewritten; hashing it
        // again would turn the hash itself into the password.
        if (PasswordHash::isHash(stored)) {
            session.kept().adminPassword = stored;
            return true;
        }
        // The plain stored value is the hash's input, so the same password still matches
        // afterwards. The row is written before the kept value changes, so a failed write leaves
        // the kept value as it was.
        const QString hash = PasswordHash::make(stored, session.passwordHashCost());
        settings.write(SettingsRow::AdministratorPassword, hash);
        session.kept().adminPassword = hash;
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool AdministratorPassword::ask(const Asking& asking) const {
    Prompter& prompter = session.prompter();
    // Ends after `asking.tries` wrong answers; with `tries` at 0 or below nothing is asked and the
    // result is false.
    for (int tried = 0; tried < asking.tries; ++tried) {
        const std::optional<QString> typed =
            prompter.input(asking.prompt, asking.title, QString(), true);
        // A cancelled box stops at once, without the wrong-password message and without using up
        // the remaining tries.
        if (!typed)
            return false;
        if (matchesExact(*typed))
            return true;
        prompter.inform(asking.wrong, asking.wrongTitle, Prompter::Icon::Critical);
    }
    return false;
}

bool AdministratorPassword::matchesExact(const QString& typed) const {
    return PasswordHash::matchesExact(session.kept().adminPassword, typed);
}

bool AdministratorPassword::matchesIgnoringCase(const QString& typed) const {
    return PasswordHash::matchesIgnoringCase(session.kept().adminPassword, typed);
}

QString AdministratorPassword::initialValue() {
    return InfoDefaults::valueOf(SettingsRow::AdministratorPassword);
}

// `stored` takes the place of the kept value in the same exact comparison a typed password goes
// through.
bool AdministratorPassword::isInitial(const QString& stored) {
    return PasswordHash::matchesExact(stored, initialValue());
}

QString AdministratorPassword::write(const Database& db, const QString& password) const {
    const QString hash = PasswordHash::make(password, session.passwordHashCost());
    SettingsStore(db).write(SettingsRow::AdministratorPassword, hash);
    return hash;
}

PasswordChange AdministratorPassword::change(const QString& oldPassword, const QString& newPassword,
                                             const QString& confirm) const {
    Prompter& prompter = session.prompter();
    // Checked against the session's kept value, not re-read from the row.
    if (!matchesExact(oldPassword)) {
        prompter.inform("Old Password is invalid. Can not log in", "Invalid",
                        Prompter::Icon::Critical);
        return PasswordChange::WrongOld;
    }
    if (newPassword != confirm) {
        prompter.inform("Confirm Password does not match. Can not proceed", "Invalid",
                        Prompter::Icon::None);
        return PasswordChange::Unmatched;
    }
    // The hash is made outside the try, so only a failure writing the row becomes NotSaved.
    const QString hash = PasswordHash::make(newPassword, session.passwordHashCost());
    try {
        SettingsStore(Database(session)).write(SettingsRow::AdministratorPassword, hash);
    } catch (const SqlError& error) {
        prompter.inform(error.description(), "Error", Prompter::Icon::Critical);
        return PasswordChange::NotSaved;
    }
    // The kept value changes only once the row is written, so after NotSaved the old password
    // still works.
    session.kept().adminPassword = hash;
    prompter.inform("Password changed", "Administrator Password", Prompter::Icon::None);
    return PasswordChange::Changed;
}
