/*
 * Brings the session to an open data file or server database. connect settles the location first,
 * saving it on a fresh home. For a file it hands over to connectFile, which offers a kept copy for
 * a missing file (MissingDataFile), makes one where allowed, and opens it through openOnce.
 * repairAndRetry and offerRepair repair the file and open it again. Files that interrupted work
 * left behind are cleared only after a successful open.
 */
#include "commands/DataFileStartup.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "commands/MissingDataFile.h"
#include "data/ConnectionSettings.h"
#include "data/DamageMark.h"
#include "data/DataFile.h"
#include "data/DataFileRepair.h"
#include "data/LeftoverFiles.h"
#include "data/NewDataFile.h"

#include <QFileInfo>
#include <QLocale>

namespace {
constexpr const char* ValidationTitle = "Data Validation";
}

DataFileStartup::DataFileStartup(Session& session, StatusSink status, Missing missing)
    : session(session), showStatus(std::move(status)), missing(missing) {}

bool DataFileStartup::connect() {
    const QString machine = session.folders().machine();
    bool found = false;
    ConnectionSettings settings = ConnectionSettings::load(machine, &found);
    // No saved settings means a fresh home: its file location is written back so that later starts
    // use the same file.
    const bool freshHome = !found;
    ConnectionSettings::dropUnusedPassword(machine);
    const DataLocation location = settings.location(session.folders().defaultDataFile());
    if (freshHome) {
        settings.useFile(location.file);
        settings.save(machine);
    }
    path = location.describe();
    if (location.isServer()) {
        // A server's shop is set up on first use; there is no file to repair.
        const auto opened = DataFile::open(session, location);
        if (!opened.ok)
            session.prompter().inform(opened.error, ValidationTitle, Prompter::Icon::Critical);
        // Leftovers are cleared only once the server's database has opened.
        if (opened.ok)
            LeftoverFiles(session).clear();
        return opened.ok;
    }

    if (!connectFile(freshHome))
        return false;
    LeftoverFiles(session).clear();
    return true;
}

bool DataFileStartup::connectFile(bool freshHome) {
    if (!QFileInfo::exists(path)) {
        const MissingDataFile::Outcome offered = MissingDataFile(session, path).offer();
        if (offered == MissingDataFile::Outcome::Stopped)
            return false;
        // A file is made only when no copies are kept: always on a fresh home, otherwise only with
        // Missing::Create. Any other missing file falls through to openOnce, which reports it.
        if (offered == MissingDataFile::Outcome::NoCopies &&
            (freshHome || missing == Missing::Create)) {
            const auto created = DataFile::create(session, path);
            if (!created.ok)
                session.prompter().inform(created.error, ValidationTitle, Prompter::Icon::Critical);
            made = created.ok;
            return created.ok;
        }
    }
    // A file that an interrupted making left is made afresh as it opens.
    const bool unfinished = NewDataFile::isUnfinished(path);
    bool damaged = false;
    if (openOnce(&damaged)) {
        // A file that an interrupted making left counts as made by this start.
        made = unfinished;
        // A marked file counts as opened even when the user declines its repair.
        return !DamageMark::isSet(path) || offerRepair();
    }
    // Only an open that reports damage is repaired; any other failure has been reported already
    // and ends the start.
    return damaged && repairAndRetry();
}

bool DataFileStartup::offerRepair() {
    const std::optional<QDateTime> found = DamageMark::foundAt(path);
    // Without a valid recorded time, the message reads just "The check found…".
    const QString when = found && found->isValid()
                             ? QLocale(QLocale::English).toString(*found, " on d MMMM yyyy")
                             : QString();
    const bool repair = session.prompter().askYesNo(
        QString("The check%1 found the data file '%2' damaged, so nothing is saved into it.\n"
                "Repair it now? Close ShopDesk on every other counter first. The rows that can "
                "still be read are copied into a new file; the damaged file is kept beside it.\n"
                "No opens it as it is, to be looked at only. A checked copy can also be put in "
                "its place with \"shopdesk restore\".")
            .arg(when, path),
        ValidationTitle, Prompter::Icon::Warning, Prompter::Answer::No);
    // No keeps the marked file open as it is.
    if (!repair)
        return true;
    // The session's connection is closed before the repair; repairAndRetry opens it again.
    DataFile::close(session);
    return repairAndRetry();
}

bool DataFileStartup::openOnce(bool* damaged) {
    const auto opened = DataFile::open(session, path);
    if (opened.ok)
        return true;
    *damaged = opened.damaged;
    session.prompter().inform(opened.error, ValidationTitle, Prompter::Icon::Critical);
    return false;
}

bool DataFileStartup::repairAndRetry() {
    if (showStatus)
        showStatus("Repairing Data Base. Please Wait");
    const auto repaired = DataFileRepair::repair(path);
    if (!repaired.ok) {
        session.prompter().inform("The data file could not be repaired. " + repaired.message,
                                  ValidationTitle, Prompter::Icon::Critical);
        return false;
    }
    bool damaged = false;
    // The retry is a single open: damage found again is reported, not repaired a second time.
    return openOnce(&damaged);
}
