/*
 * Manages a throwaway PostgreSQL cluster for tests. The constructor finds the server programs,
 * makes a cluster with initdb in a temporary folder and starts it with pg_ctl, and stop and start
 * can then cycle it. Each failure leaves its reason in why and started false, so unavailable can
 * report it and skip. Databases are made with createdb, and copied from a template or dropped
 * through one admin connection to the postgres database, which stop and the destructor close
 * first.
 */
#include "ServerCluster.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// The newest server installed the Debian way, else whatever `initdb` the path finds.
QString serverBinaries() {
    // Version folders are sorted numerically, so 10 comes after 9, and then walked newest first.
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const QString bin = "/usr/lib/postgresql/" + *version + "/bin";
        // A version counts only when both initdb and pg_ctl are there.
        if (QFile::exists(bin + "/initdb") && QFile::exists(bin + "/pg_ctl"))
            return bin;
    }
    const QString initdb = QStandardPaths::findExecutable("initdb");
    // Empty when nothing is found; the constructor then records why and never starts.
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
}
} // namespace

ServerCluster::ServerCluster(Durability durability) : durability(durability) {
    binFolder = serverBinaries();
    if (binFolder.isEmpty()) {
        why = "no PostgreSQL server is installed (initdb not found)";
        return;
    }
    if (!folder.isValid()) {
        why = "no temporary folder: " + folder.errorString();
        return;
    }
    // Running as root (effective user 0) sends every program through runuser as postgres.
    asPostgres = geteuid() == 0;
    // The server's own user must reach the folder when it is not the tests' user.
    if (asPostgres)
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeOther);
    const QString data = folder.path() + "/data";
    // Trust authentication for the single user, no sync during initdb and the C locale keep setup
    // quick and predictable.
    if (!run(binary("initdb"),
             {"-D", data, "-A", "trust", "-U", user(), "-E", "UTF8", "--no-sync", "--locale=C"}))
        return;
    start();
}

bool ServerCluster::start() {
    // Durable turns fsync, synchronous commit and full page writes on; Fast turns all three off.
    const QString writes = durability == Durability::Durable
                               ? "-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
                               : "-c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    // -k puts the socket in the temporary folder, the empty listen_addresses turns TCP off, and -w
    // makes pg_ctl wait until the server accepts connections.
    started = run(
        binary("pg_ctl"),
        {"-D", folder.path() + "/data", "-l", folder.path() + "/server.log", "-w", "-o",
         QString("-k %1 -c listen_addresses= -p %2 %3").arg(folder.path()).arg(Port).arg(writes),
         "start"});
    return started;
}

bool ServerCluster::stop() {
    // The admin connection is closed before shutdown; administer reopens it when it finds it
    // closed.
    if (QSqlDatabase::contains("server-cluster-admin"))
        QSqlDatabase::database("server-cluster-admin", false).close();
    // Fast: every connection is cut, and what was committed is kept even though the
    // tests' cluster does not wait for the disk on commit.
    if (started &&
        run(binary("pg_ctl"), {"-D", folder.path() + "/data", "-m", "fast", "-w", "stop"}))
        started = false;
    // True when the cluster is down, including when it never started.
    return !started;
}

ServerCluster::~ServerCluster() {
    // The named admin connection is closed and unregistered before the cluster stops.
    if (QSqlDatabase::contains("server-cluster-admin")) {
        QSqlDatabase::database("server-cluster-admin", false).close();
        QSqlDatabase::removeDatabase("server-cluster-admin");
    }
    stop();
}

QString ServerCluster::binary(const QString& name) const {
    return binFolder + "/" + name;
}

bool ServerCluster::run(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Merged channels let one readAll give both output and errors for the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (asPostgres)
        process.start("runuser", QStringList{"-u", "postgres", "--", program} + arguments);
    else
        process.start(program, arguments);
    // A timeout, crash or nonzero exit all count as failure, and why gets the program name, its
    // output and Qt's error string.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why = QFileInfo(program).fileName() +
              " failed: " + QString::fromLocal8Bit(process.readAll()).trimmed() +
              process.errorString();
        return false;
    }
    return true;
}

bool ServerCluster::createDatabase(const QString& name) {
    if (!started)
        return false;
    // Passing the socket folder as host makes createdb connect over the Unix socket.
    return run(binary("createdb"),
               {"-h", folder.path(), "-p", QString::number(Port), "-U", user(), name});
}

DataLocation ServerCluster::location(const QString& name) const {
    DataLocation where;
    where.engine = DataLocation::Engine::Server;
    where.host = folder.path();
    where.port = Port;
    where.database = name;
    where.user = user();
    return where;
}

bool ServerCluster::administer(const QString& sql) {
    if (!started)
        return false;
    const QString connection = "server-cluster-admin";
    bool done = false;
    {
        // The connection is reused across calls; a closed one is set up again and reopened.
        QSqlDatabase db = QSqlDatabase::contains(connection)
                              ? QSqlDatabase::database(connection, false)
                              : QSqlDatabase::addDatabase("QPSQL", connection);
        if (!db.isOpen()) {
            db.setHostName(folder.path());
            db.setPort(Port);
            db.setUserName(user());
            db.setDatabaseName("postgres");
            // A failed open returns at once, with the driver's text in why.
            if (!db.open()) {
                why = db.lastError().text();
                return false;
            }
        }
        QSqlQuery query(db);
        // The statement runs alone, with no transaction opened, which create and drop database
        // need.
        done = query.exec(sql);
        if (!done)
            why = sql + ": " + query.lastError().text();
    }
    return done;
}

bool ServerCluster::copyDatabase(const QString& source, const QString& name) {
    // A file copy of the source's folder: far quicker than writing it anew through the log.
    return administer(
        QString("create database \"%1\" template \"%2\" strategy file_copy").arg(name, source));
}

bool ServerCluster::dropDatabase(const QString& name) {
    // With force ends other sessions on the database before dropping it; a missing database is not
    // an error.
    return administer(QString("drop database if exists \"%1\" with (force)").arg(name));
}

bool ServerCluster::unavailable() const {
    if (started)
        return false;
    // Logs the reason each time it is asked, then reports unavailable.
    qWarning("PostgreSQL runs SKIPPED: %s", qPrintable(why));
    return true;
}
