/*
 * Makes a fresh data file under a random name beside its place and gives it the schema and
 * settings rows. It is then closed and moved into the place by a second name or a rename. make
 * must run before putInPlace, and both work through the session's data location and main
 * connection. The destructor removes the file beside unless it was placed. isUnfinished tells an
 * empty, partly made file from a shop's file.
 */
#include "data/NewDataFile.h"

#include "base/Session.h"
#include "data/DataFile.h"
#include "data/DataFileSchema.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/LockWaitHandler.h"
#include "data/RawConnection.h"
#include "data/SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path fsPath(const QString& path) {
    // encodeName gives the local 8-bit form of the name, so std::filesystem sees the same path
    // that Qt uses.
    return fs::path(QFile::encodeName(path).toStdString());
}

// The engine's side files, which would be read into whatever file next takes the name.
void removeSideFiles(const QString& path) {
    for (const char* side : {"-wal", "-shm", "-journal"})
        QFile::remove(path + side);
}

QString causeOf(const std::error_code& error) {
    // The two commonest causes are put in a shop keeper's words; any other keeps the system's
    // message.
    if (error == std::errc::no_space_on_device)
        return "the disk is full";
    if (error == std::errc::permission_denied || error == std::errc::read_only_file_system)
        return "there is no permission to write there";
    return QString::fromStdString(error.message());
}

} // namespace

NewDataFile::NewDataFile(const Session& session, QString place)
    : session(session), place(std::move(place)) {}

NewDataFile::~NewDataFile() {
    // There is nothing to remove once the file is placed, or before make has chosen a name.
    if (placed || beside.isEmpty())
        return;
    // The session's connection may still hold the file beside open, so it is closed before the
    // file goes.
    if (session.dataLocation().file == beside)
        DataFile::close(session);
    QFile::remove(beside);
    removeSideFiles(beside);
}

DataConnection::Result NewDataFile::make() {
    // The random 32-bit number is written as eight zero-padded hex digits. For example, place
    // "shop.db" and number 0x1a2b give "shop.db.00001a2b.part".
    beside = QString("%1.%2%3")
                 .arg(place)
                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'))
                 .arg(PartEnding);
    session.setDataEngine(nullptr);
    const auto opened = DataConnection::create(session.connectionName(), beside);
    // A failed open may still have left a file or side files under the name, so all of them are
    // removed.
    if (!opened.ok) {
        QFile::remove(beside);
        removeSideFiles(beside);
        return {false,
                QString("The data file '%1' could not be made: %2").arg(place, opened.error)};
    }
    // Pointing the session at the file beside makes every Database(session) below work on it.
    session.setDataLocation(DataLocation::ofFile(beside));
    // The engine is made here, as the connection opens.
    LockWaitHandler::install(session, Database(session).handle());
    session.fileSteps().finished("empty file made beside");
    try {
        const Database db(session);
        DataFileSchema::create(db);
        DataFile::prepare(db);
    } catch (const SqlError& error) {
        // Only the connection closes here; the file beside is removed by the destructor, since
        // `beside` is set and `placed` is false.
        DataFile::close(session);
        return {
            false,
            QString("The data file '%1' could not be made: %2").arg(place, error.description())};
    }
    session.fileSteps().finished("tables made beside");
    return {true, {}};
}

QString NewDataFile::putInPlace() {
    // Closing first leaves the file beside whole on disk, with no handle on it when it changes
    // name.
    DataFile::close(session);
    session.fileSteps().finished("closed beside");
    std::error_code error;
    const auto notPlaced = [this](const QString& cause) {
        return QString("The new data file could not be put in the place of '%1': %2.")
            .arg(place, cause);
    };
    if (!QFileInfo::exists(place)) {
        // A second name is made only where none is: a file that another counter put there
        // meanwhile is never replaced.
        fs::create_hard_link(fsPath(beside), fsPath(place), error);
        if (error == std::errc::file_exists)
            return notPlaced("another counter made a data file there meanwhile");
        // Once linked, the file has two names, and dropping the one beside leaves only the place.
        if (!error) {
            placed = true;
            session.fileSteps().finished("put in place");
            QFile::remove(beside);
            return {};
        }
        // A file system without second names (a shared folder, say) takes the rename.
    }
    // Side files of the file being replaced would be read into the new one, so they go first.
    removeSideFiles(place);
    // A rename replaces a file already at the place, which the header allows only for an
    // unfinished one.
    fs::rename(fsPath(beside), fsPath(place), error);
    if (error)
        return notPlaced(causeOf(error));
    placed = true;
    session.fileSteps().finished("put in place");
    return {};
}

bool NewDataFile::isUnfinished(const QString& path) {
    // A missing path or a directory is not an unfinished file.
    if (!QFileInfo(path).isFile())
        return false;
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE))
        return false;
    const RawConnection::Statement names =
        file.prepare("select name from sqlite_master where type='table'");
    if (!names)
        return false;
    QStringList present;
    int rc;
    while ((rc = sqlite3_step(names.get())) == SQLITE_ROW)
        present << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
    // A read error while listing the tables counts as not unfinished.
    if (rc != SQLITE_DONE)
        return false;
    // The engine compares table names without case, so both sides are folded to lower case.
    QSet<QString> found;
    for (const QString& name : present)
        found.insert(name.toLower());
    bool lacksOne = false;
    for (const DataFileTables::Table& table : DataFileTables::tables())
        lacksOne = lacksOne || !found.contains(QString::fromLatin1(table.name).toLower());
    // A file holding every table is a shop's data file, even when its tables are empty.
    if (!lacksOne)
        return false;
    // Any row in any table, or a count that fails, keeps the file. A file of no bytes has no
    // tables, so it lacks them all and holds no rows: it is unfinished.
    for (const QString& name : present) {
        const auto rows = file.integer(
            QString("select exists (select 1 from %1)").arg(RawConnection::quoted(name)));
        if (!rows || *rows != 0)
            return false;
    }
    return true;
}
