/*
 * Supplies the password window's heading, its heading switch and its background picture from the
 * settings rows. Reads fall back quietly to defaults on database errors, while storing the picture
 * shows the error and returns false.
 */
#include "security/PasswordWindowLook.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"

#include <QFileInfo>

namespace {
// A row that cannot be read shows as empty.
QString textOf(Session& session, int row) {
    try {
        return SettingsStore(Database(session)).text(row);
    } catch (const SqlError&) {
        return {};
    }
}
} // namespace

PasswordWindowLook::PasswordWindowLook(Session& session) : session(session) {}

QString PasswordWindowLook::heading() const {
    // For example, a stored "my shop" shows as "MY SHOP"; an empty or unreadable row gives the
    // placeholder.
    const QString name = textOf(session, SettingsRow::CompanyName);
    return name.isEmpty() ? QString("Company Name") : name.toUpper();
}

bool PasswordWindowLook::pictureHeadings() const {
    try {
        return OptionSwitches(session).isOn(OptionSwitches::ScreenHeadings);
    } catch (const SqlError&) {
        return false;
    }
}

QString PasswordWindowLook::picturePath() const {
    const QString path = textOf(session, SettingsRow::PasswordPicture);
    // A stored path whose file no longer exists, or that names a folder, gives an empty path, the
    // same as no picture.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

bool PasswordWindowLook::mayChangePicture() const {
    if (!session.oldDataMode())
        return true;
    session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Warning);
    return false;
}

bool PasswordWindowLook::setPicture(const QString& path) const {
    try {
        SettingsStore(Database(session))
            .write(SettingsRow::PasswordPicture, QFileInfo(path).absoluteFilePath());
        return true;
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return false;
    }
}
