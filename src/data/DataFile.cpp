#include "data/DataFile.h"

#include "base/Session.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"

#include <QFile>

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
} // namespace

DataConnection::Result DataFile::open(const Session& session, const QString& path) {
    session.setStatementCache(nullptr);
    const auto main = DataConnection::open(session.connectionName(), path);
    if (!main.ok)
        return main;
    return openReport(session, path);
}

DataConnection::Result DataFile::create(const Session& session, const QString& path) {
    session.setStatementCache(nullptr);
    const auto main = DataConnection::create(session.connectionName(), path);
    if (!main.ok)
        return main;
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
    DataFileSchema::addMissingIndexes(db);
    StockValueTotal::ensure(db);
}
