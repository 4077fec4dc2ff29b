#include "data/DataConnection.h"

#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/ServerErrors.h"
#include "data/SqlError.h"
#include "data/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// How long a counter tries to reach the server before it says it can not.
constexpr int ServerConnectTimeoutS = 5;

// Why a data file can not be written, in the shop keeper's words; empty when it can.
QString notWritable(const QString& path) {
    const QFileInfo file(path);
    // The owner's write bit counts even for an administrator, who may write anything.
    if (file.exists() && (!file.isWritable() || !(file.permissions() & QFile::WriteOwner)))
        return "it is read-only, there is no permission to change it";
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable() || !(folder.permissions() & QFile::WriteOwner))
        return "its folder " + folder.absoluteFilePath() + " is read-only";
    return {};
}

DataConnection::Result fail(const QString& connectionName, const QString& error,
                            bool damaged = false) {
    DataConnection::close(connectionName);
    return {false, error, damaged};
}

DataConnection::Result openFile(const QString& connectionName, const QString& path,
                                DataConnection::Mode mode, bool create) {
    DataConnection::close(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connectionName);
    db.setDatabaseName(path);
    QStringList options{QString("QSQLITE_BUSY_TIMEOUT=%1").arg(DataConnection::BusyTimeoutMs)};
    if (mode == DataConnection::Mode::ReadOnly)
        options << "QSQLITE_OPEN_READONLY";
    db.setConnectOptions(options.join(';'));
    if (!create && !QFileInfo::exists(path))
        return fail(connectionName, QString("Could not find file '%1'.").arg(path));
    if (mode != DataConnection::Mode::ReadOnly) {
        // Refused before the engine opens it: it would leave log files beside the file
        // that block every save once the file can be written again.
        if (const QString cause = notWritable(path); !cause.isEmpty())
            return fail(connectionName,
                        QString("The data file '%1' can not be used: %2.").arg(path, cause));
    }
    const auto cannotOpen = [&path](const SqlError& error) {
        return QString("The data file '%1' can not be opened: %2.")
            .arg(path, FailureCause::of(error));
    };
    if (!db.open()) {
        const QSqlError error = db.lastError();
        return fail(connectionName, cannotOpen(SqlError(error.databaseText(), {},
                                                        error.nativeErrorCode().toInt() & 0xff)));
    }

    const Database database(connectionName);
    if (!SqlFunctions::registerAll(database.handle()))
        return fail(connectionName, "The SQL functions could not be registered.");
    try {
        // Reading the schema is the first touch of the file: a damaged one fails here.
        database.value("select count(*) from sqlite_master");
        if (mode != DataConnection::Mode::ReadOnly) {
            database.value("PRAGMA journal_mode=WAL");
            database.run("PRAGMA synchronous=FULL");
        }
        database.run("PRAGMA foreign_keys=OFF");
    } catch (const SqlError& error) {
        return fail(connectionName, cannotOpen(error), error.meansDamagedFile());
    }
    return {true, {}};
}

DataConnection::Result openServer(const QString& connectionName, const DataLocation& location,
                                  DataConnection::Mode mode) {
    DataConnection::close(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
    db.setHostName(location.host);
    db.setPort(location.port);
    db.setDatabaseName(location.database);
    db.setUserName(location.user);
    // Handed to the client library in this process only: never on a command line.
    db.setPassword(location.password);
    // The session's settings travel with the connection, so a connection made again after
    // the server was away has them too: texts compared byte by byte and dates read as ISO
    // texts whatever the server's own settings; the server's notices (a table already
    // there) are not for the shop keeper; the report connection only reads. No statement is
    // compiled to machine code: on a statement the planner thinks costly (a report's union of
    // checks) the compiling alone takes seconds, where the statement runs in milliseconds.
    QString settings = "-cdatestyle=ISO,YMD -cstandard_conforming_strings=on "
                       "-cclient_min_messages=warning -cjit=off";
    if (mode == DataConnection::Mode::ReadOnly)
        settings += " -cdefault_transaction_read_only=on";
    if (mode == DataConnection::Mode::Counter)
        settings += QString(" -clock_timeout=%1 -cstatement_timeout=%2")
                        .arg(DataConnection::ServerLockStepMs)
                        .arg(DataConnection::ServerStatementLimitMs);
    db.setConnectOptions(QString("connect_timeout=%1;application_name=ShopDesk;options='%2'")
                             .arg(ServerConnectTimeoutS)
                             .arg(settings));
    const QString where = location.describe();
    if (!db.open()) {
        const QSqlError error = db.lastError();
        return fail(connectionName, QString("The %1 can not be opened: %2.")
                                        .arg(where, ServerErrors::reasonNotOpened(error)));
    }
    return {true, {}};
}

} // namespace

DataConnection::Result DataConnection::open(const QString& connectionName,
                                            const DataLocation& location, Mode mode) {
    if (location.isServer())
        return openServer(connectionName, location, mode);
    return openFile(connectionName, location.file, mode, false);
}

DataConnection::Result DataConnection::open(const QString& connectionName, const QString& path,
                                            Mode mode) {
    return openFile(connectionName, path, mode, false);
}

DataConnection::Result DataConnection::create(const QString& connectionName, const QString& path) {
    if (QFileInfo::exists(path))
        return {false, QString("The data file '%1' already exists.").arg(path)};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return openFile(connectionName, path, Mode::ReadWrite, true);
}

void DataConnection::close(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool DataConnection::isOpen(const QString& connectionName) {
    return QSqlDatabase::contains(connectionName) &&
           QSqlDatabase::database(connectionName, false).isOpen();
}
