// A fresh data file's schema made on the tests' private PostgreSQL cluster: every table
// takes a row through the server driver and gives back the values the SQLite file would.
#include "ServerCluster.h"
#include "data/DataFileTables.h"
#include "data/ServerSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// A value of each declared kind, as the program binds it; texts with a quote and a letter
// beyond ASCII.
QVariant sampleOf(const QString& declared, int row) {
    const QString type = declared.section('(', 0, 0).toUpper();
    if (type == "INTEGER")
        // Beyond 32 bits, and negative in one row.
        return QVariant::fromValue<qlonglong>(row == 0 ? -9000000000LL : 9000000000LL + row);
    if (type == "REAL" || type == "NUMERIC")
        return 1234.125 + row;
    if (type == "DATE")
        return QString("2024-05-0%1").arg(row + 1);
    return QString("Ali's Café %1").arg(row);
}

} // namespace

class ServerSchemaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTableTakesAndGivesBackARow() {
        ServerCluster cluster;
        if (cluster.unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
        QVERIFY2(cluster.createDatabase("schema"), qPrintable(cluster.failure()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "schema-test");
            db.setHostName(cluster.socketFolder());
            db.setPort(ServerCluster::Port);
            db.setUserName(ServerCluster::user());
            db.setDatabaseName("schema");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QVERIFY(db.transaction());
            for (const QString& statement : ServerSchema::statements()) {
                QSqlQuery query(db);
                QVERIFY2(query.exec(statement),
                         qPrintable(statement + "\n" + query.lastError().text()));
            }
            QVERIFY(db.commit());

            for (const DataFileTables::Table& table : DataFileTables::tables()) {
                const QString name = QString::fromLatin1(table.name);
                QStringList names;
                QStringList declared;
                for (const QString& column : QString::fromLatin1(table.columns).split(", ")) {
                    // The engine numbers its key itself.
                    if (column.contains("AUTOINCREMENT"))
                        continue;
                    names << column.section(' ', 0, 0);
                    declared << column.section(' ', 1);
                }
                const QString marks = QStringList(names.size(), "?").join(',');
                QSqlQuery query(db);
                for (int row = 0; row < 2; ++row) {
                    QVERIFY(query.prepare(QString("insert into %1 (%2) values (%3)")
                                              .arg(name, names.join(','), marks)));
                    for (const QString& type : declared)
                        query.addBindValue(sampleOf(type, row));
                    QVERIFY2(query.exec(), qPrintable(name + ": " + query.lastError().text()));
                }

                // The row written last, found by rowid as the postings find theirs.
                QVERIFY2(query.exec(
                             QString("select rowid from %1 order by rowid desc limit 1").arg(name)),
                         qPrintable(name + ": " + query.lastError().text()));
                QVERIFY(query.next());
                const QVariant last = query.value(0);
                QVERIFY(query.prepare(
                    QString("select %1 from %2 where rowid=?").arg(names.join(','), name)));
                query.addBindValue(last);
                QVERIFY2(query.exec() && query.next(), qPrintable(name));
                for (int i = 0; i < names.size(); ++i) {
                    const QVariant expected = sampleOf(declared[i], 1);
                    const QVariant actual = query.value(i);
                    const QString where = name + '.' + names[i];
                    if (expected.typeId() == QMetaType::LongLong) {
                        // The driver gives a positive bigint as unsigned.
                        QVERIFY2(actual.typeId() == QMetaType::LongLong ||
                                     actual.typeId() == QMetaType::ULongLong,
                                 qPrintable(where + " came back as " + actual.metaType().name()));
                        QCOMPARE(actual.toLongLong(), expected.toLongLong());
                    } else {
                        QVERIFY2(actual.typeId() == expected.typeId(),
                                 qPrintable(where + " came back as " + actual.metaType().name()));
                        QCOMPARE(actual, expected);
                    }
                }
            }

            QSqlQuery query(db);
            // Texts compare without regard to case of the ASCII letters, as SQLite's NOCASE
            // does whatever the server's own locale; dates compare as texts.
            QVERIFY(query.prepare("select count(*) from customer where Name=? and "
                                  "Name like ? escape '\\' and Name >= ? and Name <> ?"));
            query.addBindValue(QString("ALI'S CAFé 1"));
            query.addBindValue(QString("ali's%"));
            query.addBindValue(QString("ALI"));
            query.addBindValue(QString("ALI'S CAFÉ 1"));
            QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
            QCOMPARE(query.value(0).toInt(), 1);
            QVERIFY(query.exec("select count(*) from Cash where dat >= '2024-05-02'"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);

            // The engine-numbered key is the rowid, and a number is never handed out twice.
            QVERIFY(query.exec("select SNO, rowid from NWLog order by SNO"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), 1);
            QCOMPARE(query.value(1).toLongLong(), 1);
            QVERIFY(query.exec("delete from NWLog"));
            QVERIFY(query.exec("insert into NWLog (InvNo, compN) values (1, 'A') returning SNO"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), 3);
        }
        QSqlDatabase::removeDatabase("schema-test");
    }
};

QTEST_GUILESS_MAIN(ServerSchemaTest)
#include "tst_serverschema.moc"
