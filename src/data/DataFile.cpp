#include "data/DataFile.h"

#include "base/Session.h"
#include "data/BatchStart.h"
#include "data/CommitMarks.h"
#include "data/CounterPresence.h"
#include "data/DataFileSchema.h"
#include "data/DataFormat.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/LockWaitHandler.h"
#include "data/NewDataFile.h"
#include "data/ShopRestore.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"
#include "data/WriteTransaction.h"

#include <QFileInfo>

namespace {

DataConnection::Result closedWith(const Session& session, const QString& error) {
    session.setDataEngine(nullptr);
    CounterPresence::withdraw(session.connectionName());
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

bool emptyServerDatabase(const Database& db) {
    return db.value("select count(*) from information_schema.tables "
                    "where table_schema=current_schema()")
               .toLongLong() == 0;
}

// Every table, the settings rows and the program's functions of a server's empty database,
// in one transaction: a cut leaves the database empty, never short of a table that every
// later start and copy would trip over. Looked at again under the lock, since another counter
// may have set it up meanwhile.
void setUpWhenEmpty(const Database& db) {
    if (!emptyServerDatabase(db))
        return;
    WriteTransaction whole(db);
    if (!emptyServerDatabase(db))
        return;
    DataFileSchema::create(db);
    DataFile::prepare(db);
    whole.commit();
}

DataConnection::Result openMain(const Session& session, const DataLocation& location) {
    session.setDataEngine(nullptr);
    const auto main =
        DataConnection::open(session.connectionName(), location, DataConnection::Mode::Counter);
    if (main.ok) {
        session.setDataLocation(location);
        // The engine is made here, as the connection opens.
        LockWaitHandler::install(session, Database(session).handle());
        // Other counters see which workstation holds this connection (ShopRestore).
        if (location.isServer())
            Database(session).tryRun(
                "select set_config('application_name', cast(? as text), 1 = 0)",
                {ShopRestore::serverName(session.workstationName())});
        else
            CounterPresence::announce(session.connectionName(), location.file,
                                      session.workstationName());
    }
    return main;
}

} // namespace

DataConnection::Result DataFile::open(const Session& session, const QString& path) {
    return open(session, DataLocation::ofFile(path));
}

DataConnection::Result DataFile::open(const Session& session, const DataLocation& location) {
    // A file that an interrupted making left (no bytes, or some empty tables) holds nothing:
    // a whole new one takes its place.
    if (!location.isServer() && NewDataFile::isUnfinished(location.file))
        return create(session, location.file);
    return openMade(session, location);
}

DataConnection::Result DataFile::openMade(const Session& session, const DataLocation& location) {
    const auto main = openMain(session, location);
    if (!main.ok)
        return main;
    try {
        if (location.isServer())
            setUpWhenEmpty(Database(session));
    } catch (const SqlError& error) {
        return closedWith(session, error.description());
    }
    return openReport(session, location);
}

DataConnection::Result DataFile::create(const Session& session, const QString& path) {
    if (QFileInfo::exists(path) && !NewDataFile::isUnfinished(path))
        return {false, QString("The data file '%1' already exists.").arg(path)};
    // Made beside and put in place whole, so a kill never leaves a file without tables there.
    NewDataFile made(session, path);
    if (const auto fresh = made.make(); !fresh.ok)
        return fresh;
    if (const QString failure = made.putInPlace(); !failure.isEmpty())
        return {false, failure};
    return openMade(session, DataLocation::ofFile(path));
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
        setUpWhenEmpty(db);
    } catch (const SqlError& error) {
        return closedWith(session, error.description());
    }
    return openReport(session, location);
}

void DataFile::close(const Session& session) {
    session.setDataEngine(nullptr);
    CounterPresence::withdraw(session.connectionName());
    DataConnection::close(session.reportConnectionName());
    DataConnection::close(session.connectionName());
}

void DataFile::prepare(const Database& db) {
    // First: every commit on a server leaves a mark in it.
    CommitMarks::ensureTable(db);
    InfoDefaults::complete(db);
    InfoDefaults::upgradeLayout(db);
    DataFileSchema::addMissingColumns(db);
    // Items with stock start as one batch each, once, when the shop gains the batches.
    if (DataFileSchema::addMissingTables(db).contains("StockBatch"))
        BatchStart::fromItems(db);
    DataFileSchema::widenMoneyColumns(db);
    DataFileSchema::addMissingIndexes(db);
    StockValueTotal::ensure(db);
    // Last: the data is now of this program's format.
    DataFormat::record(db);
}
