/*
 * Reads the settings table through a Database on the given session before the start goes on.
 * unreadable tries the whole table and then each login row, and turns the first SqlError into a
 * message for the shop keeper. That message names the data location, the cause, and the newest
 * verified copy with the command that puts it in place. loginRequired reads the password lock row
 * on its own; it falls back to the default when the row is absent and to asking for the login when
 * the read fails.
 */
#include "data/StartSettings.h"

#include "base/Session.h"
#include "data/DataCopies.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/InfoDefaults.h"
#include "data/SettingsRow.h"
#include "data/SqlError.h"

#include <QLocale>

namespace {

// The rows the login and the administrator's commands read, each through the lookup the
// program uses for it, besides the whole table.
constexpr int LoginRows[] = {SettingsRow::MainPasswordLock, SettingsRow::AdministratorPassword};

QString causeOf(const SqlError& error) {
    // The file's words, and the server's.
    const QString& text = error.description();
    // Both engines' wording for a missing table: the file engine's "no such table" and the
    // server's "relation ... does not exist"; anything else goes to FailureCause.
    if (text.contains("no such table") ||
        (text.startsWith("relation ") && text.contains("does not exist")))
        return "it holds no settings table";
    return FailureCause::of(error);
}

} // namespace

StartSettings::StartSettings(const Session& session) : session(session) {}

QString StartSettings::unreadable() const {
    const Database db(session);
    try {
        // The rows are read only to prove they can be; their values are dropped.
        db.rows("select * from info", {});
        for (const int nbr : LoginRows)
            db.value("select valu from info where nbr=?", {nbr});
        return {};
    } catch (const SqlError& error) {
        return QString("ShopDesk can not start: the shop's settings could not be read from "
                       "'%1': %2.\n")
                   .arg(db.where(), causeOf(error)) +
               copyAdvice();
    }
}

bool StartSettings::loginRequired() const {
    const Database db(session);
    try {
        const QVariant stored =
            db.value("select valu from info where nbr=?", {SettingsRow::MainPasswordLock});
        // An invalid value is taken as a missing row, and the default from InfoDefaults decides.
        const QString lock = stored.isValid()
                                 ? stored.toString()
                                 : InfoDefaults::valueOf(SettingsRow::MainPasswordLock);
        return lock == "1";
    } catch (const SqlError&) {
        return true;
    }
}

QString StartSettings::copyAdvice() const {
    const DataLocation& location = session.dataLocation();
    const auto newest = DataCopies(session.folders(), location.file).newestVerified();
    if (!newest)
        return "There is no checked copy of the shop to put in its place. Ask for help before "
               "the shop is used again.";
    // The English locale keeps the month names the same whatever the machine's language.
    const QString made = QLocale(QLocale::English).toString(newest->made, "d MMMM yyyy, h:mm ap");
    const QString command = location.isServer()
                                ? QString("shopdesk copy-data \"%1\" server").arg(newest->path)
                                : QString("shopdesk restore");
    return QString("The newest checked copy is '%1', made on %2. To put it in place, close "
                   "ShopDesk on every counter and run:\n    %3")
        .arg(newest->path, made, command);
}
