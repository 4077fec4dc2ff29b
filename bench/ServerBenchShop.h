#pragma once

#include "BenchShop.h"
#include "PgStep.h"
#include "ServerBulkLoad.h"
#include "ServerCluster.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/RawConnection.h"
#include "data/ServerDialect.h"
#include "data/ShopCopy.h"
#include "data/StockValueTotal.h"
#include "data/WriteTransaction.h"

#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

// A shop's database on the bench's server, and its twin for the floor. The rows are written
// to a data file first, by the same fill as the file engine's benchmarks, and moved to the
// server as a shop moves (ShopCopy), or, for the largest shops, by COPY straight from the
// file. The shop's database is opened through a Session as a counter opens it; the twin is a
// copy of it made by the server and is written through libpq.
class ServerBenchShop {
public:
    enum class Move { ShopCopy, Bulk };

    ServerBenchShop(ServerCluster& cluster, const QString& folder, const QString& name,
                    const BenchShop::Fill& fill, Move move)
        : cluster(cluster), name(name), workstation(std::make_unique<Session>(
                                            name, HomeFolders::resolve(folder), clock, prompter)) {
        const QString path = folder + '/' + name + ".db";
        BenchShop::makeFilled(*workstation, path, fill);
        if (!cluster.createDatabase(name))
            qFatal("%s", qPrintable(cluster.failure()));
        check(DataFile::create(*workstation, cluster.location(name)));
        QElapsedTimer moving;
        moving.start();
        if (move == Move::ShopCopy)
            copyThrough(path);
        else
            copyInBulk(path);
        std::fprintf(stderr, "%s: moved to the server in %.1f s\n", qPrintable(name),
                     double(moving.elapsed()) / 1000);
    }

    ~ServerBenchShop() {
        DataFile::close(*workstation);
        raw.reset();
    }
    ServerBenchShop(const ServerBenchShop&) = delete;
    ServerBenchShop& operator=(const ServerBenchShop&) = delete;

    Session& session() { return *workstation; }
    Database db() const { return Database(*workstation); }
    PGconn* floor() const { return raw.get(); }

    // Made once the shop is complete (settings included): the twin must hold the same rows.
    void makeTwin() {
        DataFile::close(*workstation);
        // The planner's figures, as the server's own autovacuum would have them for a shop
        // that grew day by day; the twin is copied with them.
        PgStep::run(connect(name).get(), "analyze");
        const QString twin = name + "_floor";
        if (!cluster.copyDatabase(name, twin))
            qFatal("%s", qPrintable(cluster.failure()));
        check(DataFile::open(*workstation, cluster.location(name)));
        raw = connect(twin);
        // The copies' pages reach the disk now, not in the background during a measure.
        PgStep::run(raw.get(), "checkpoint");
        ::sync();
    }

    // The floor's transaction.
    void beginFloor() const { PgStep::run(raw.get(), "begin"); }
    void commitFloor() const { PgStep::run(raw.get(), "commit"); }

    // A statement written for the file engine, read as the server's engine reads it and
    // prepared once on the twin; the name it is run by.
    QByteArray prepareFloor(const char* sql) {
        const QByteArray statement = "floor_" + QByteArray::number(++floorStatements);
        PgStep::prepare(raw.get(), statement,
                        PgStep::numbered(ServerDialect::translate(QString::fromLatin1(sql))));
        return statement;
    }

private:
    struct Closer {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    using Connection = std::unique_ptr<PGconn, Closer>;

    static void check(const DataConnection::Result& result) {
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
    }

    Connection connect(const QString& database) const {
        const QString options = QString("host='%1' port=%2 user='%3' dbname='%4'")
                                    .arg(cluster.socketFolder())
                                    .arg(ServerCluster::Port)
                                    .arg(ServerCluster::user(), database);
        Connection made(PQconnectdb(options.toUtf8().constData()));
        if (PQstatus(made.get()) != CONNECTION_OK)
            qFatal("%s", PQerrorMessage(made.get()));
        return made;
    }

    // As a shop keeper moves a shop: the program's own copier, with its checks.
    void copyThrough(const QString& path) {
        SystemClock fileClock;
        ScriptedPrompter filePrompter;
        const Session file(name + "-file", workstation->folders(), fileClock, filePrompter);
        check(DataFile::open(file, path));
        const ShopCopy::Result copied = ShopCopy(Database(file), db()).copy();
        DataFile::close(file);
        if (!copied.ok)
            qFatal("%s", qPrintable(copied.message));
    }

    // Every table by COPY, then the kept stock value taken afresh as the copier does.
    void copyInBulk(const QString& path) {
        RawConnection file;
        if (!file.open(path, SQLITE_OPEN_READONLY))
            qFatal("%s", qPrintable(file.errorText()));
        ServerBulkLoad::copy(file, connect(name).get());
        const Database shop = db();
        WriteTransaction transaction(shop);
        StockValueTotal::recount(shop);
        transaction.commit();
    }

    ServerCluster& cluster;
    QString name;
    SystemClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<Session> workstation;
    Connection raw;
    int floorStatements = 0;
};
