// The tests' private PostgreSQL cluster starts, takes a connection through the server
// driver, and is gone afterwards. The server engine's runs stand on it; where it cannot
// start they are skipped, and say so.
#include "ServerCluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class ServerClusterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAndAnswers() {
        ServerCluster cluster;
        if (cluster.unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
        QVERIFY2(cluster.createDatabase("shop"), qPrintable(cluster.failure()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "cluster-test");
            db.setHostName(cluster.socketFolder());
            db.setPort(ServerCluster::Port);
            db.setUserName(ServerCluster::user());
            db.setDatabaseName("shop");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            QVERIFY(query.exec("create table t (Name text, Amount double precision)"));
            QVERIFY(query.exec("insert into t values ('A''S', 12.5)"));
            QVERIFY(query.exec("select Name, Amount from t"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("A'S"));
            QCOMPARE(query.value(1).toDouble(), 12.5);
        }
        QSqlDatabase::removeDatabase("cluster-test");
    }

    // The benchmark's durable cluster must wait on the disk as a shop's server does; the
    // tests' own must not.
    void writesAsAsked_data() {
        QTest::addColumn<ServerCluster::Durability>("durability");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fast") << ServerCluster::Durability::Fast << "off";
        QTest::newRow("durable") << ServerCluster::Durability::Durable << "on";
    }

    void writesAsAsked() {
        QFETCH(ServerCluster::Durability, durability);
        QFETCH(QString, expected);
        ServerCluster cluster(durability);
        if (!cluster.running())
            QSKIP("no private PostgreSQL cluster on this machine");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "cluster-settings");
            db.setHostName(cluster.socketFolder());
            db.setPort(ServerCluster::Port);
            db.setUserName(ServerCluster::user());
            db.setDatabaseName("postgres");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            for (const char* setting : {"fsync", "synchronous_commit", "full_page_writes"}) {
                QSqlQuery query(db);
                QVERIFY(query.exec(QString("show %1").arg(setting)));
                QVERIFY(query.next());
                QCOMPARE(query.value(0).toString(), expected);
            }
        }
        QSqlDatabase::removeDatabase("cluster-settings");
    }
};

QTEST_GUILESS_MAIN(ServerClusterTest)
#include "tst_servercluster.moc"
