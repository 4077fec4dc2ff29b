#include "data/DataFile.h"

#include "base/Session.h"
#include "data/CommitMarks.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/LockWaitHandler.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"

#include <QFile>
#include <QFileInfo>

namespace {

DataConnection::Result closedWith(const Session& session, const QString& error) {
    session.setDataEngine(nullptr);
    DataConnection::close(session.connectionName());
    return {false, error};
}

DataConnection::Result openReport(const Session& session, const DataLocation& location) {
    const auto report = DataConnection::open(session.reportConnectionName(), location,
                                             DataConnection::Mode::ReadOnly);
    if (!report.ok)
        closedWith(session, report.error);
    return report;
}

// A file of no bytes, with no log beside it, holds nothing: it is set up as a new one.
bool emptyFile(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo log(path + "-wal");
    return file.isFile() && file.size() == 0 && (!log.exists() || log.size() == 0);
}

bool emptyServerDatabase(const Database& db) {
    return db.value("select count(*) from information_schema.tables "
                    "where table_schema=current_schema()")
               .toLongLong() == 0;
}

// Every table, the settings rows and (on a server) the program's functions.
void makeFresh(const Database& db) {
    DataFileSchema::create(db);
    DataFile::prepare(db);
}

DataConnection::Result openMain(const Session& session, const DataLocation& location) {
    session.setDataEngine(nullptr);
    const auto main = DataConnection::open(session.connectionName(), location);
    if (main.ok) {
        session.setDataLocation(location);
        LockWaitHandler::install(session);
    }
    return main;
}

} // namespace

DataConnection::Result DataFile::open(const Session& session, const QString& path) {
    return open(session, DataLocation::ofFile(path));
}

DataConnection::Result DataFile::open(const Session& session, const DataLocation& location) {
    const bool empty = !location.isServer() && emptyFile(location.file);
    const auto main = openMain(session, location);
    if (!main.ok)
        return main;
    try {
        const Database db(session);
        if (empty || (location.isServer() && emptyServerDatabase(db)))
            makeFresh(db);
    } catch (const SqlError& error) {
        return closedWith(session, error.description());
    }
    return openReport(session, location);
}

DataConnection::Result DataFile::create(const Session& session, const QString& path) {
    session.setDataEngine(nullptr);
    const auto main = DataConnection::create(session.connectionName(), path);
    if (!main.ok)
        return main;
    session.setDataLocation(DataLocation::ofFile(path));
    LockWaitHandler::install(session);
    try {
        makeFresh(Database(session));
    } catch (const SqlError& error) {
        // Leave no half-made file behind for the next start to trip over.
        closedWith(session, error.description());
        QFile::remove(path);
        return {false, error.description()};
    }
    return openReport(session, DataLocation::ofFile(path));
}

DataConnection::Result DataFile::create(const Session& session, const DataLocation& location) {
    if (!location.isServer())
        return create(session, location.file);
    const auto main = openMain(session, location);
    if (!main.ok)
        return main;
    try {
        const Database db(session);
        if (!emptyServerDatabase(db))
            return closedWith(
                session, QString("The %1 already holds a shop's data.").arg(location.describe()));
        makeFresh(db);
    } catch (const SqlError& error) {
        return closedWith(session, error.description());
    }
    return openReport(session, location);
}

void DataFile::close(const Session& session) {
    session.setDataEngine(nullptr);
    DataConnection::close(session.reportConnectionName());
    DataConnection::close(session.connectionName());
}

void DataFile::prepare(const Database& db) {
    // First: every commit on a server leaves a mark in it.
    CommitMarks::ensureTable(db);
    InfoDefaults::complete(db);
    InfoDefaults::upgradeLayout(db);
    DataFileSchema::addMissingColumns(db);
    DataFileSchema::widenMoneyColumns(db);
    DataFileSchema::addMissingIndexes(db);
    StockValueTotal::ensure(db);
}
