/*
 * Offers a kept copy in place of a missing data file. When a checked copy exists, it asks whether
 * to restore the newest one. A successful restore is logged and reported. Every path that ends the
 * start tells the user why before returning Stopped.
 */
#include "commands/MissingDataFile.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/DataCopies.h"
#include "data/DataFileRestore.h"

#include <QDir>
#include <QFileInfo>

MissingDataFile::MissingDataFile(const Session& session, QString path)
    : session(session), path(std::move(path)) {}

MissingDataFile::Outcome MissingDataFile::offer() const {
    const DataCopies copies(session.folders(), path);
    const QList<DataCopies::Copy> kept = copies.list();
    // With no copies at all, the caller decides what happens, such as making a fresh file.
    if (kept.isEmpty())
        return Outcome::NoCopies;
    Prompter& prompter = session.prompter();
    const std::optional<DataCopies::Copy> newest = copies.newestVerified();
    if (!newest) {
        prompter.inform(QString("The data file '%1' is missing, and none of the %2 copies kept "
                                "of it was checked. No new data file was made: \"shopdesk "
                                "restore\" lists the copies and puts the one chosen in place.")
                            .arg(path)
                            .arg(kept.size()),
                        Title, Prompter::Icon::Critical);
        return Outcome::Stopped;
    }
    const auto made = [](const DataCopies::Copy& copy) {
        return QString("made on %1 (%2):\n'%3'")
            .arg(copy.made.toString("dd/MM/yyyy HH:mm"), copy.kind, copy.path);
    };
    // A newer copy that was never checked (a file a restore kept, say) may hold later sales.
    const QString newer =
        kept.first().path == newest->path
            ? QString()
            : QString("\n\nA newer copy, not checked, is %1.").arg(made(kept.first()));
    const QString question =
        QString("The data file '%1' is missing.\n\nThe newest checked copy of it was %2.%3\n\nPut "
                "the checked copy in the data file's place?\n\n(No ends ShopDesk without making "
                "a new data file; \"shopdesk restore\" lists every copy.)")
            .arg(path, made(*newest), newer);
    if (!prompter.askYesNo(question, Title, Prompter::Icon::Warning)) {
        prompter.inform(QString("The data file '%1' is missing; no new one was made.").arg(path),
                        Title, Prompter::Icon::Critical);
        return Outcome::Stopped;
    }
    // The data file's folder may be missing too, so it is made before the restore writes there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const DataFileRestore::Result result =
        DataFileRestore(path, session.fileSteps()).restore(newest->path, session.clock().now());
    if (!result.restored) {
        prompter.inform(result.message, Title, Prompter::Icon::Critical);
        return Outcome::Stopped;
    }
    // Only a successful restore is written to the event log.
    session.log().restore(result.message);
    prompter.inform(result.message, Title, Prompter::Icon::Information);
    return Outcome::Restored;
}
