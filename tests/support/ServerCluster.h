#pragma once

#include "base/DataLocation.h"

#include <QString>
#include <QTemporaryDir>

// A private PostgreSQL cluster for the tests that run on the server engine: `initdb` and
// `pg_ctl` in a temporary folder, listening only on a Unix socket in that folder, trusted
// for its one user. The server refuses to run as root, so when the tests run as root the
// cluster runs as the `postgres` user. Stopped and removed with the object.
class ServerCluster {
public:
    // Tests want speed: a crash loses nothing they keep. A benchmark set against SQLite's
    // synchronous=FULL wants every commit on the disk, as a shop's server has it.
    enum class Durability { Fast, Durable };

    explicit ServerCluster(Durability durability = Durability::Fast);
    ~ServerCluster();
    ServerCluster(const ServerCluster&) = delete;
    ServerCluster& operator=(const ServerCluster&) = delete;

    bool running() const { return started; }
    // The server going away (every connection cut) and coming back.
    bool stop();
    bool start();
    // Why the cluster could not start, for the loud skip of the server's runs.
    const QString& failure() const { return why; }
    // True, after saying loudly why, when the cluster is not running: its test then skips.
    bool unavailable() const;

    QString socketFolder() const { return folder.path(); }
    static constexpr int Port = 5432;
    static QString user() { return "shopdesk"; }

    // An empty database of that name, made afresh; false (and failure()) when it cannot be.
    bool createDatabase(const QString& name);
    // A database copied from `source`, which no connection may hold; false (and failure())
    // when it cannot be.
    bool copyDatabase(const QString& source, const QString& name);
    bool dropDatabase(const QString& name);
    // Where a session finds database `name` of this cluster.
    DataLocation location(const QString& name) const;

private:
    // Runs a statement on the cluster's own database, outside any transaction.
    bool administer(const QString& sql);
    bool run(const QString& program, const QStringList& arguments, int timeoutMs = 60000);
    QString binary(const QString& name) const;

    QTemporaryDir folder;
    QString binFolder;
    Durability durability;
    bool asPostgres = false;
    bool started = false;
    QString why;
};
