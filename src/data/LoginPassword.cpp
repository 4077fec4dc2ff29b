/*
 * Checks and replaces this computer's login password. Comparison goes through PasswordHash against
 * the line the session kept. A change writes the new line to the machine folder's password file
 * before it updates the kept copy.
 */
#include "data/LoginPassword.h"

#include "base/MachineFolder.h"
#include "base/PasswordHash.h"
#include "base/Prompter.h"
#include "base/Session.h"

#include <QDir>

LoginPassword::LoginPassword(Session& session) : session(session) {}

bool LoginPassword::matches(const QString& typed) const {
    return PasswordHash::matchesIgnoringCase(session.kept().localPasswordLine, typed);
}

QString LoginPassword::lineFor(const QString& password) const {
    // Hashing the capitals makes "abc" and "ABC" give the same line, which matches the case-blind
    // comparison.
    const QString capitals = password.toUpper();
    // The empty password is stored as an empty line, not as a hash.
    return capitals.isEmpty() ? QString()
                              : PasswordHash::make(capitals, session.passwordHashCost());
}

PasswordChange LoginPassword::change(const QString& oldPassword, const QString& newPassword,
                                     const QString& again) const {
    Prompter& prompter = session.prompter();
    if (!matches(oldPassword)) {
        prompter.inform("PassWord is incorrect. Can not change", "PassWord Invalid",
                        Prompter::Icon::Critical);
        return PasswordChange::WrongOld;
    }
    // Both are compared in capitals, so "Abc" and "aBC" count as typed the same.
    if (newPassword.toUpper() != again.toUpper()) {
        prompter.inform("Conferm PassWord is different from New PassWord. write again",
                        "PassWord Unmatched", Prompter::Icon::None);
        return PasswordChange::Unmatched;
    }
    const QString line = lineFor(newPassword);
    const MachineFolder machine(session.folders().machine());
    // mkpath makes the machine folder when it is missing. If either step fails, the kept line is
    // left alone, so the old password still works.
    if (!QDir().mkpath(machine.path()) || !machine.writeLine(MachineFolder::LocalPassword, line)) {
        prompter.inform("The password file could not be written. The password is not changed.",
                        "Error", Prompter::Icon::Critical);
        return PasswordChange::NotSaved;
    }
    // The kept line changes only after the file is written, so memory and file agree.
    session.kept().localPasswordLine = line;
    prompter.inform("PassWord Changed", "Password", Prompter::Icon::None);
    return PasswordChange::Changed;
}
