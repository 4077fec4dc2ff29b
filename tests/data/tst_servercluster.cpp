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
};

QTEST_GUILESS_MAIN(ServerClusterTest)
#include "tst_servercluster.moc"
