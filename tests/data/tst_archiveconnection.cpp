// A session moved onto a closed period's archive, which it may only read, and back onto its
// own data; a move that fails leaves it on its own data, connected and writable.
#include "OwnConnectionSettings.h"
#include "TestWorkstation.h"

#include "base/NoProgress.h"
#include "data/ArchiveConnection.h"
#include "data/ClosingArchive.h"
#include "data/ConnectionSettings.h"
#include "data/DataConnection.h"
#include "data/SqlError.h"

#include <QFile>
#include <QTest>

namespace {

// A shop with customer AHMED, archived as closing 1; the live shop then renames him.
QString archivedShop(TestWorkstation& ws) {
    ws.createShop();
    // The clock fixes the closing's date, 31 May 2024.
    ws.clock().set(QDateTime(QDate(2024, 5, 31), QTime(18, 30)));
    saveOwnConnectionSettings(ws);
    const Database db = ws.db();
    db.run("insert into customer (accno, Name, Balance) values (?, ?, ?)", {5, "AHMED", -250.5});
    NoProgress progress;
    // The archive is taken before the rename below, so it holds AHMED while the live shop holds
    // AHMED KHAN; every later check tells the two data sets apart by this name.
    const ClosingArchive::Outcome archive = ClosingArchive(ws.session()).take(progress);
    if (!archive.ok())
        qFatal("%s", qPrintable(archive.failure));
    // Closing 1 records its archive as an address relative to the home folders, the form that
    // archivePath resolves back to a path.
    db.run("insert into closing (sno, DatStart, DatEnd, Address) values (?, ?, ?, ?)",
           {1, "2024-01-01", "2024-05-31",
            ArchiveConnection::addressOf(ws.session().folders(), archive.path)});
    // Closing 2 is the open period that starts where the first ends; it has no address.
    db.run("insert into closing (sno, DatStart) values (?, ?)", {2, "2024-05-31"});
    db.run("update customer set Name=? where accno=?", {"AHMED KHAN", 5});
    return archive.path;
}

QString customerName(const Database& db) {
    return db.value("select Name from customer where accno=?", {5}).toString();
}

// On the shop's own data, in normal mode, and able to save.
void verifyOnOwnData(TestWorkstation& ws, const DataLocation& own) {
    QVERIFY(!ws.session().oldDataMode());
    QCOMPARE(ws.session().dataLocation().describe(), own.describe());
    QCOMPARE(customerName(ws.db()), QString("AHMED KHAN"));
    // The report connection is checked as well, since a move must carry both connections across.
    QCOMPARE(customerName(Database(ws.session().reportConnectionName())), QString("AHMED KHAN"));
    // A write that succeeds shows that the session is no longer read-only.
    ws.db().run("insert into customer (accno, Name) values (?, ?)", {9, "SAVED"});
    QCOMPARE(ws.db().value("select count(*) from customer where accno=?", {9}).toInt(), 1);
}

} // namespace

class ArchiveConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // On the archive the session reads the period as it was, in old-data mode, and the
    // engine refuses every write on both connections; connecting back restores the live shop.
    void connectsToTheArchiveReadOnlyAndBack() {
        TestWorkstation ws;
        const QString archive = archivedShop(ws);
        const DataLocation own = ws.session().dataLocation();

        const auto connected = ArchiveConnection(ws.session()).connect(1);
        QVERIFY2(connected.ok, qPrintable(connected.message));
        // The message is matched exactly, trailing space included.
        QCOMPARE(connected.message, QString("Connected "));
        QCOMPARE(connected.title, QString("Connection"));
        QVERIFY(ws.session().oldDataMode());
        QCOMPARE(ws.session().dataLocation().file, archive);
        // The archive is a local file, so the main connection no longer reports a server.
        QVERIFY(!ws.db().isServer());
        QCOMPARE(customerName(ws.db()), QString("AHMED"));
        QCOMPARE(customerName(Database(ws.session().reportConnectionName())), QString("AHMED"));

        const QStringList writes{"insert into customer (accno, Name) values (9, 'NEW')",
                                 "update customer set Name='CHANGED'", "delete from customer",
                                 "create table extra (a INTEGER)"};
        // Each write is tried on both the main and the report connection; an SqlError from every
        // attempt shows the engine itself refuses writes, not only the session's mode.
        for (const QString& write : writes) {
            for (const Database& db : {ws.db(), Database(ws.session().reportConnectionName())}) {
                bool refused = false;
                try {
                    db.run(write);
                } catch (const SqlError&) {
                    refused = true;
                }
                QVERIFY2(refused, qPrintable(write));
            }
        }
        // The name is still AHMED, so none of the refused writes took any effect.
        QCOMPARE(customerName(ws.db()), QString("AHMED"));

        // connectCurrent takes no number: it returns to the shop's own data as saved by
        // saveOwnConnectionSettings.
        const auto back = ArchiveConnection(ws.session()).connectCurrent();
        QVERIFY2(back.ok, qPrintable(back.message));
        QCOMPARE(back.message, QString("Connected"));
        QCOMPARE(back.title, QString("Fresh Data"));
        verifyOnOwnData(ws, own);
    }

    // Each row names a fault staged before connecting and the start of the message expected for
    // it.
    void failureLeavesTheSessionOnItsData_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such closing") << "no row"
                                         << "Can not connect";
        QTest::newRow("two rows of one number") << "two rows"
                                                << "Can not connect";
        QTest::newRow("row without an address") << "no address"
                                                << "Can not connect";
        QTest::newRow("archive file missing") << "missing"
                                              << "Old Record does not exists. Can not connect.";
        QTest::newRow("archive damaged") << "damaged"
                                         << "Can not connect. ";
        QTest::newRow("not a shop's data") << "foreign"
                                           << "Can not connect. ";
    }

    // Every failure is said as a failure, and the session stays on its own data, writable.
    void failureLeavesTheSessionOnItsData() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestWorkstation ws;
        const QString archive = archivedShop(ws);
        const DataLocation own = ws.session().dataLocation();
        // Closing 1 is the one archivedShop recorded; the no-row case asks for 7, which has no
        // row.
        long long number = 1;
        if (fault == "no row") {
            number = 7;
        } else if (fault == "two rows") {
            // A second row numbered 1 makes the closing number ambiguous.
            ws.db().run("insert into closing (sno, Address) values (?, ?)",
                        {1, "Closing/x/Voz.db"});
        } else if (fault == "no address") {
            ws.db().run("update closing set Address=null where sno=?", {1});
        } else if (fault == "missing") {
            QVERIFY(QFile::remove(archive));
        } else if (fault == "damaged" || fault == "foreign") {
            // Both the damaged and the foreign case first truncate the archive; the damaged case
            // then fills it with 8192 bytes of 'x', which is not a readable data file.
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (fault == "damaged")
                file.write(QByteArray(8192, 'x'));
            file.close();
            if (fault == "foreign") {
                // A data file that opens, but holds no shop.
                QVERIFY(QFile::remove(archive));
                const QString other = "foreign-data";
                QVERIFY(DataConnection::create(other, archive).ok);
                Database(other).run("create table notes (a TEXT)");
                DataConnection::close(other);
            }
        }

        const auto outcome = ArchiveConnection(ws.session()).connect(number);
        QVERIFY(!outcome.ok);
        // Only the message's start is compared, so a cause may follow it.
        QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
        QCOMPARE(outcome.title, QString("Sorry!"));
        // Whatever the fault, the session must still be on its own data, with both connections,
        // and able to save.
        verifyOnOwnData(ws, own);
    }

    // When the own data can not be opened, the session stays on the archive, still read-only
    // and in old-data mode, and says why.
    void connectingBackThatFailsStaysOnTheArchive() {
        TestWorkstation ws;
        const QString archive = archivedShop(ws);
        QVERIFY(ArchiveConnection(ws.session()).connect(1).ok);
        // Settings that point at a file in a folder that does not exist are saved to the machine
        // folder, so the own data that connectCurrent tries to open cannot be found.
        ConnectionSettings elsewhere;
        elsewhere.useFile(ws.home() + "/gone/Voz.db");
        QVERIFY(elsewhere.save(ws.session().folders().machine()));

        const auto back = ArchiveConnection(ws.session()).connectCurrent();
        QVERIFY(!back.ok);
        // The failure message names the path that could not be opened.
        QVERIFY2(back.message.contains("gone/Voz.db"), qPrintable(back.message));
        QVERIFY(ws.session().oldDataMode());
        QCOMPARE(ws.session().dataLocation().file, archive);
        QCOMPARE(customerName(ws.db()), QString("AHMED"));
        // Writes are still refused after the failed move.
        QVERIFY_THROWS_EXCEPTION(SqlError, ws.db().run("delete from customer"));
    }

    void addressNamesTheArchiveUnderTheHome_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("as written") << "Closing/2024-05-31-1/Voz.db";
        // Older addresses use backslashes and a leading separator, and archivePath must read them
        // as the same archive.
        QTest::newRow("older form") << "\\Closing\\2024-05-31-1\\Voz.db";
        QTest::newRow("leading slash") << "/Closing/2024-05-31-1/Voz.db";
    }

    void addressNamesTheArchiveUnderTheHome() {
        QFETCH(QString, address);
        const HomeFolders folders("/shop/home", "/shop/machine");
        const QString path = folders.closing() + "/2024-05-31-1/Voz.db";
        // addressOf writes the relative form with forward slashes and no leading separator, and
        // archivePath maps every row's form back to the same absolute path.
        QCOMPARE(ArchiveConnection::addressOf(folders, path),
                 QString("Closing/2024-05-31-1/Voz.db"));
        QCOMPARE(ArchiveConnection::archivePath(folders, address), path);
    }
};

QTEST_GUILESS_MAIN(ArchiveConnectionTest)
#include "tst_archiveconnection.moc"
