/*
 * Asks the shop keeper for the second-place folder, offering the current one, and turns the answer
 * into a clean absolute path. A folder that is missing or cannot be written is refused with a
 * warning, and nothing is saved. An accepted answer is saved with the time chosen, then logged and
 * confirmed to the shop keeper; a cancelled dialog changes nothing.
 */
#include "data/CopyPlaceChoice.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/CopySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Whether a file can be made in `folder`: what every copy written there will need.
bool writable(const QString& folder) {
    // Opening for writing creates the probe; it is removed whether or not that worked.
    QFile probe(folder + "/.shopdesk-write-test");
    const bool made = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return made;
}

} // namespace

bool CopyPlaceChoice::choose() const {
    Prompter& prompter = session.prompter();
    const QString machine = session.folders().machine();
    CopySettings settings = CopySettings::load(machine);
    const std::optional<QString> typed = prompter.input(
        "Folder on a USB stick or a network folder that each checked copy is also written to "
        "(empty for none):",
        Title, settings.secondPlace, false);
    // No answer means the dialog was cancelled.
    if (!typed)
        return false;
    // A blank or all-space answer means no second place. A relative path is resolved against the
    // current working folder; for example, " /media/stick/ " becomes "/media/stick".
    const QString folder = typed->trimmed().isEmpty()
                               ? QString()
                               : QDir::cleanPath(QDir(typed->trimmed()).absolutePath());
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        prompter.inform(QString("The folder '%1' is not there: plug in the USB stick or reach "
                                "the network folder, then choose it again.")
                            .arg(folder),
                        Title, Prompter::Icon::Warning);
        return false;
    }
    if (!folder.isEmpty() && !writable(folder)) {
        prompter.inform(QString("The folder '%1' can not be written: there is no permission, or "
                                "the stick is full or locked.")
                            .arg(folder),
                        Title, Prompter::Icon::Warning);
        return false;
    }
    settings.secondPlace = folder;
    // Set even when clearing. This restarts the week that secondPlaceWarning allows before it
    // warns.
    settings.secondPlaceChosen = session.clock().now();
    if (!settings.save(machine)) {
        prompter.inform(QString("The choice could not be kept in '%1'.").arg(machine), Title,
                        Prompter::Icon::Critical);
        return false;
    }
    // Logged and confirmed only once the save has succeeded.
    session.log().copy(folder.isEmpty()
                           ? QString("Copies are no longer written to a second place.")
                           : QString("Each checked copy is now also written to '%1'.").arg(folder));
    prompter.inform(folder.isEmpty()
                        ? QString("Copies are kept on this computer only.")
                        : QString("Each checked copy is now also written to '%1'.").arg(folder),
                    Title, Prompter::Icon::Information);
    return true;
}
