/*
 * Moves the session's main and report connections between the live data and a closed period's
 * archive file. connect looks up the closing row's Address and turns it into a path under the
 * home. It test-opens that file on a separate connection, and only then closes the live
 * connections and reopens both read-only on it. connectCurrent reopens the location that this
 * machine's connection settings name. Both capture the previous location and old-data flag first,
 * reopen them when the move fails, and change the old-data flag only after both connections have
 * opened.
 */
#include "data/ArchiveConnection.h"

#include "base/HomeFolders.h"
#include "base/Session.h"
#include "data/ConnectionSettings.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LockWaitHandler.h"
#include "data/SqlError.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* SorryTitle = "Sorry!";

// With no reason the message is just "Can not connect"; otherwise the reason follows, as in "Can
// not connect. <reason>".
ArchiveConnection::Outcome cannotConnect(const QString& why = {}) {
    return {false, why.isEmpty() ? QString("Can not connect") : "Can not connect. " + why,
            SorryTitle};
}

// Both connections of the session on `location`: the main one as start-up opens it, or both
// read-only for an archive.
DataConnection::Result reopenBoth(const Session& session, const DataLocation& location,
                                  bool readOnly) {
    // The live data goes through DataFile::open, as start-up does; the read-only branch below
    // repeats those steps itself with read-only connections.
    if (!readOnly)
        return DataFile::open(session, location);
    // The session's connections close first because the archive reuses the same connection names.
    DataFile::close(session);
    const auto main =
        DataConnection::open(session.connectionName(), location, DataConnection::Mode::ReadOnly);
    if (!main.ok)
        return main;
    session.setDataLocation(location);
    // The engine is made here, as the connection opens.
    LockWaitHandler::install(session, Database(session).handle());
    const auto report = DataConnection::open(session.reportConnectionName(), location,
                                             DataConnection::Mode::ReadOnly);
    // A failed report connection closes the main one too, so the session is never left holding
    // only half of the pair.
    if (!report.ok)
        DataFile::close(session);
    return report;
}

} // namespace

ArchiveConnection::ArchiveConnection(Session& session) : session(session) {}

// The inverse of archivePath: with home "/h", the archive "/h/Closing/a-1/Voz.db" gives
// "Closing/a-1/Voz.db".
QString ArchiveConnection::addressOf(const HomeFolders& folders, const QString& archivePath) {
    return QDir(folders.home()).relativeFilePath(archivePath);
}

QString ArchiveConnection::archivePath(const HomeFolders& folders, const QString& address) {
    QString relative = address;
    // Backslashes become slashes and leading slashes go, so "\Closing\a-1\Voz.db" becomes
    // "Closing/a-1/Voz.db" before it is joined under the home; cleanPath then folds doubled
    // slashes and dot segments.
    relative.replace('\\', '/');
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    return QDir::cleanPath(folders.home() + "/" + relative);
}

ArchiveConnection::Outcome ArchiveConnection::findArchive(long long closingNumber,
                                                          QString& path) const {
    QList<QVariantList> rows;
    try {
        rows = Database(session).rows("select Address from closing where sno=?", {closingNumber});
    } catch (const SqlError& error) {
        return cannotConnect(FailureCause::of(error));
    }
    // No row, more than one row for the number, or a blank Address all end as a plain "Can not
    // connect".
    if (rows.size() != 1 || rows.front().front().toString().trimmed().isEmpty())
        return cannotConnect();
    path = archivePath(session.folders(), rows.front().front().toString().trimmed());
    // A path that names a folder, or nothing, is reported as a missing old record.
    if (!QFileInfo(path).isFile())
        return {false, "Old Record does not exists. Can not connect.", SorryTitle};
    return {true, {}, {}};
}

QString ArchiveConnection::openFailure(const QString& path) const {
    // A connection name of its own, so the probe never disturbs the session's open connections.
    const QString probe = session.connectionName() + "-archive-probe";
    QString failure;
    {
        const auto opened = DataConnection::open(probe, path, DataConnection::Mode::ReadOnly);
        if (!opened.ok) {
            failure = opened.error;
        } else {
            try {
                // A data file of some other kind opens too: it must hold a shop's periods.
                Database(probe).value("select count(*) from closing");
            } catch (const SqlError& error) {
                failure = QString("The data file '%1' can not be read: %2.")
                              .arg(path, FailureCause::of(error));
            }
        }
    }
    // Closed on every path, whether or not the file opened or could be read.
    DataConnection::close(probe);
    return failure;
}

ArchiveConnection::Outcome ArchiveConnection::connect(long long closingNumber) {
    QString path;
    if (Outcome found = findArchive(closingNumber, path); !found.ok)
        return found;
    // Tried aside first, so that an archive that can not be read never costs the session
    // its current connections.
    if (const QString failure = openFailure(path); !failure.isEmpty())
        return cannotConnect(failure);

    // Captured before anything closes, as the place to return to if the archive can not be opened.
    const DataLocation before = session.dataLocation();
    const bool wasOnArchive = session.oldDataMode();
    const auto opened = reopenBoth(session, DataLocation::ofFile(path), true);
    if (!opened.ok) {
        // Returns to the previous location in its previous mode, which is read-only again when the
        // session was already on an archive.
        const auto back = reopenBoth(session, before, wasOnArchive);
        // The fall-back's own error is added on a second line only when returning to the previous
        // location failed too.
        return cannotConnect(opened.error + (back.ok ? QString() : "\n" + back.error));
    }
    session.setOldDataMode(true);
    return {true, "Connected ", "Connection"};
}

ArchiveConnection::Outcome ArchiveConnection::connectCurrent() {
    const QString machine = session.folders().machine();
    // The location is read again from this machine's connection settings rather than taken from
    // the session, which may now point at an archive.
    const DataLocation current =
        ConnectionSettings::load(machine).location(session.folders().defaultDataFile());
    const DataLocation before = session.dataLocation();
    const bool wasOnArchive = session.oldDataMode();
    const auto opened = reopenBoth(session, current, false);
    if (opened.ok) {
        session.setOldDataMode(false);
        return {true, "Connected", "Fresh Data"};
    }
    // Stay on the archive rather than on nothing.
    const auto back = reopenBoth(session, before, wasOnArchive);
    return {false, opened.error + (back.ok ? QString() : "\n" + back.error), "Fresh Data"};
}
