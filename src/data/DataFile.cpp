#include "data/DataFile.h"

#include "base/Session.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/LockWaitHandler.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"

#include <QFile>
#include <QFileInfo>

namespace {
DataConnection::Result openReport(const Session& session, const QString& path) {
    const auto report =
        DataConnection::open(session.reportConnectionName(), path, DataConnection::Mode::ReadOnly);
    if (!report.ok) {
        session.setStatementCache(nullptr);
        DataConnection::close(session.connectionName());
    }
    return report;
}
// A file of no bytes, with no log beside it, holds nothing: it is set up as a new one.
bool emptyFile(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo log(path + "-wal");
    return file.isFile() && file.size() == 0 && (!log.exists() || log.size() == 0);
}
} // namespace

DataConnection::Result DataFile::open(const Session& session, const QString& path) {
    session.setStatementCache(nullptr);
    const bool empty = emptyFile(path);
    const auto main = DataConnection::open(session.connectionName(), path);
    if (!main.ok)
        return main;
    LockWaitHandler::install(session);
    if (empty) {
        try {
            const Database db(session);
            DataFileSchema::create(db);
            prepare(db);
        } catch (const SqlError& error) {
            session.setStatementCache(nullptr);
            DataConnection::close(session.connectionName());
            return {false, error.description()};
        }
    }
    return openReport(session, path);
}

DataConnection::Result DataFile::create(const Session& session, const QString& path) {
    session.setStatementCache(nullptr);
    const auto main = DataConnection::create(session.connectionName(), path);
    if (!main.ok)
        return main;
    LockWaitHandler::install(session);
    try {
        const Database db(session);
        DataFileSchema::create(db);
        prepare(db);
    } catch (const SqlError& error) {
        // Leave no half-made file behind for the next start to trip over.
        session.setStatementCache(nullptr);
        DataConnection::close(session.connectionName());
        QFile::remove(path);
        return {false, error.description()};
    }
    return openReport(session, path);
}

void DataFile::close(const Session& session) {
    session.setStatementCache(nullptr);
    DataConnection::close(session.reportConnectionName());
    DataConnection::close(session.connectionName());
}

void DataFile::prepare(const Database& db) {
    InfoDefaults::complete(db);
    InfoDefaults::upgradeLayout(db);
    DataFileSchema::addMissingColumns(db);
    DataFileSchema::addMissingIndexes(db);
    StockValueTotal::ensure(db);
}
