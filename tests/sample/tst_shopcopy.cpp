// A whole shop copied between a data file and a server's database: there and back gives the
// same rows, and a copy never lands on a shop that is already there.
#include "ServerCluster.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"
#include "base/NoProgress.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/DataFileTables.h"
#include "data/ShopCopy.h"
#include "sample/SampleShop.h"

#include <QTest>

namespace {

// Every table's rows by rowid, each value as a text or a number, so that a text that came
// back as a number (or 2.5 as 2.4999) shows. A column of whole numbers and fractions alike
// (stock.Pack) reads whole values as whole numbers on one engine and as fractions on the
// other: a number is a number.
QStringList everyRow(const Database& db) {
    QStringList rows;
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        const QString name = QString::fromLatin1(table.name);
        QStringList columns;
        for (const QString& column : QString::fromLatin1(table.columns).split(", "))
            columns << column.section(' ', 0, 0);
        for (const QVariantList& row :
             db.rows("select " + columns.join(", ") + " from " + name + " order by rowid")) {
            QStringList values{name};
            for (const QVariant& value : row) {
                if (value.isNull())
                    values << "<null>";
                else if (value.typeId() == QMetaType::QString)
                    values << "text:" + value.toString();
                else
                    values << "number:" + QString::number(value.toDouble(), 'g', 17);
            }
            rows << values.join('|');
        }
    }
    return rows;
}

} // namespace

class ShopCopyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerCluster> cluster;

private Q_SLOTS:
    void initTestCase() {
        cluster = std::make_unique<ServerCluster>();
        if (cluster->unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
    }

    void cleanupTestCase() { cluster.reset(); }

    void thereAndBackGivesTheSameRows() {
        TestWorkstation original;
        original.createShop();
        SampleShop(original.session(), smallSampleShop()).generate();

        QVERIFY2(cluster->createDatabase("moved"), qPrintable(cluster->failure()));
        TestWorkstation server;
        QVERIFY(DataFile::open(server.session(), cluster->location("moved")).ok);
        const ShopCopy::Result there = ShopCopy(original.db(), server.db()).copy();
        QVERIFY2(there.ok, qPrintable(there.message));
        QCOMPARE(there.tables.size(), qsizetype(DataFileTables::tables().size()));

        // The server numbers new rows after the copied ones.
        const long long lastCash = server.db().value("select max(rowid) from cash").toLongLong();
        QVERIFY(lastCash > 0);
        server.db().run("insert into cash (Accno, Amount) values (1, 1)");
        QCOMPARE(server.db().lastInsertId(), lastCash + 1);
        server.db().run("delete from cash where rowid=?", {lastCash + 1});

        TestWorkstation back;
        const QString backFile = back.home() + "/back.db";
        QVERIFY(DataFile::create(back.session(), backFile).ok);
        const ShopCopy::Result again = ShopCopy(server.db(), back.db()).copy();
        QVERIFY2(again.ok, qPrintable(again.message));

        const QStringList before = everyRow(original.db());
        const QStringList after = everyRow(back.db());
        QVERIFY(before.size() > 500);
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(after[i], before[i]);
        DataFile::close(server.session());
        QVERIFY(cluster->dropDatabase("moved"));
    }

    // The daily, evening and manual copies of a server's shop are data files like any other.
    void aServerShopsCopiesAreDataFiles() {
        TestWorkstation original;
        original.createShop();
        SampleShop(original.session(), smallSampleShop()).generate();
        QVERIFY2(cluster->createDatabase("copied"), qPrintable(cluster->failure()));
        TestWorkstation server;
        QVERIFY(DataFile::open(server.session(), cluster->location("copied")).ok);
        QVERIFY(ShopCopy(original.db(), server.db()).copy().ok);
        const QStringList rows = everyRow(server.db());

        const DataFileCopy evening(server.home() + "/Evening", "copied.db");
        QCOMPARE(evening.make(server.db()), QString());
        NoProgress quiet;
        const std::atomic<bool> keepGoing{false};
        const DataFileCopy manual(server.home() + "/Manual", "copied.db");
        QCOMPARE(
            manual
                .makeOnline(server.db().location(), QDateTime::currentDateTime(), quiet, keepGoing)
                .failure,
            QString());
        for (const QString& path : {evening.path(), manual.path()}) {
            TestWorkstation reader;
            QVERIFY2(DataFile::open(reader.session(), path).ok, qPrintable(path));
            QCOMPARE(everyRow(reader.db()), rows);
        }
        DataFile::close(server.session());
        QVERIFY(cluster->dropDatabase("copied"));
    }

    void aTargetHoldingAShopIsLeftAlone() {
        TestWorkstation from;
        from.createShop();
        from.db().run("insert into customer (accno, Name) values (5, 'FROM')");
        TestWorkstation to;
        to.createShop();
        to.db().run("insert into customer (accno, Name) values (9, 'KEPT')");

        const ShopCopy::Result result = ShopCopy(from.db(), to.db()).copy();
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains("already holds a shop"), qPrintable(result.message));
        QCOMPARE(to.db().value("select group_concat(Name) from customer").toString(),
                 QString("KEPT"));
    }
};

QTEST_GUILESS_MAIN(ShopCopyTest)
#include "tst_shopcopy.moc"
