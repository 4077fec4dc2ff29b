// The copies of the data file kept under the home, and putting one in the data file's place.
#include "DamagedFile.h"
#include "TestWorkstation.h"

#include "data/DataCopies.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/DataFileRestore.h"
#include "data/RawConnection.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Builds a time in May 2024 on the hour; at(9, 11) is 9 May 11:00, which the restore below turns
// into the kept name's suffix 20240509-110000.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

// A copy of the workstation's data file made as the program makes them, into
// Backups/<kind>, marked as made at `made`.
QString copyInto(TestWorkstation& ws, const QString& kind, const QDateTime& made) {
    // The copy goes into home/Backups/<kind> and is marked as made at `made`. An empty text from
    // make means it worked; any other text stops the run, since every later check would read a
    // copy that is not there.
    const DataFileCopy copy(ws.home() + "/Backups/" + kind);
    const QString failure = copy.make(ws.db(), made);
    if (!failure.isEmpty())
        qFatal("%s", qPrintable(failure));
    return copy.path();
}

// The file is opened read-write because setFileTime works on an open file. Files placed by hand
// get their date this way: the by-hand copy set to at(1, 9) is listed as "1 9".
void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("Could not set the time of %s", qPrintable(path));
}

// Reads customer 1's name through a read-only connection of its own, named after the file, so it
// never touches the workstation's connection. The block ends `opened` and the Database before
// close is called. Gives an empty text if the file does not open.
QString customerName(const QString& path) {
    const QString name = "read-" + QFileInfo(path).fileName();
    QString found;
    {
        const auto opened = DataConnection::open(name, path, DataConnection::Mode::ReadOnly);
        if (opened.ok)
            found = Database(name).value("select Name from customer where accno=1").toString();
    }
    DataConnection::close(name);
    return found;
}

// Deleting first leaves exactly one customer 1, so the name tells which state a file holds:
// YESTERDAY in the copy, TODAY in the live file.
void nameCustomer(TestWorkstation& ws, const QString& name) {
    ws.db().run("delete from customer where accno=1");
    ws.db().run("insert into customer (accno, Name) values (1, ?)", {name});
}

} // namespace

class DataCopiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every kind of copy, newest first, with its date, size and whether its check still fits
    // it; unfinished copies, marks and the engine's side files are not copies.
    void listsTheCopiesNewestFirst() {
        TestWorkstation ws;
        ws.createShop();
        const QString daily = copyInto(ws, "Daily", at(9, 8));
        const QString evening = copyInto(ws, "Evening", at(8, 19));
        const QString manual = copyInto(ws, "Manual", at(9, 12));
        // No check mark is written beside this file, so it is listed as unchecked.
        QFile::copy(daily, ws.home() + "/Backups/Manual/by-hand.db");
        setModified(ws.home() + "/Backups/Manual/by-hand.db", at(1, 9));
        // A .part file is an unfinished copy and must not appear in the list.
        QFile::copy(daily, ws.home() + "/Backups/Daily/Voz.db.1234.part");
        // KeptMark followed by a time is the name a restore gives the file it replaced; it is
        // listed as "Kept before a restore", dated by its modification time.
        QFile::copy(daily, ws.dataFile() + DataCopies::KeptMark + "20240507-100000");
        setModified(ws.dataFile() + DataCopies::KeptMark + "20240507-100000", at(7, 10));

        const QList<DataCopies::Copy> copies =
            DataCopies(ws.session().folders(), ws.dataFile()).list();
        QStringList seen;
        for (const DataCopies::Copy& copy : copies)
            seen << QString("%1 %2 %3 %4")
                        .arg(copy.made.toString("d H"), copy.kind, QFileInfo(copy.path).fileName())
                        .arg(copy.verified ? "checked" : "unchecked");
        // Newest first across kinds: 9 May 12:00, 9 May 8:00, 8 May 19:00, 7 May 10:00, 1 May
        // 9:00.
        QCOMPARE(seen,
                 (QStringList{
                     "9 12 Manual Voz.db checked", "9 8 Daily Voz.db checked",
                     "8 19 Evening Voz.db checked",
                     "7 10 Kept before a restore Voz.db.before-restore-20240507-100000 unchecked",
                     "1 9 Manual by-hand.db unchecked"}));
        QCOMPARE(copies[0].path, manual);
        QCOMPARE(copies[2].path, evening);
        QCOMPARE(copies[1].size, QFileInfo(daily).size());
        // The Manual copy is both the newest and checked, so newestVerified picks it.
        const auto newest = DataCopies(ws.session().folders(), ws.dataFile()).newestVerified();
        QVERIFY(newest.has_value());
        QCOMPARE(newest->path, manual);
        // 640 × 1024 bytes gives 640 KB; 12,900,000 / 1,048,576 ≈ 12.30, which gives 12.3 MB.
        QCOMPARE(DataCopies::sizeText(640 * 1024), QString("640 KB"));
        QCOMPARE(DataCopies::sizeText(12'900'000), QString("12.3 MB"));
    }

    // The copy takes the data file's place; the data file is kept beside it under the time
    // of the restore; the copy itself stays as it was, still checked.
    void restorePutsTheCopyInPlaceAndKeepsTheFile() {
        TestWorkstation ws;
        ws.createShop();
        nameCustomer(ws, "YESTERDAY");
        const QString copy = copyInto(ws, "Daily", at(8, 8));
        nameCustomer(ws, "TODAY");
        const QString path = ws.dataFile();
        // The workstation lets go of the data file before the restore replaces it.
        DataFile::close(ws.session());

        const DataFileRestore::Result result = DataFileRestore(path).restore(copy, at(9, 11));
        QVERIFY2(result.restored, qPrintable(result.message));
        // The kept name is the data file's path, then .before-restore-, then the restore's time as
        // yyyyMMdd-HHmmss.
        QCOMPARE(result.keptAs, path + ".before-restore-20240509-110000");
        QCOMPARE(result.message, "The data file '" + path + "' is now the copy '" + copy +
                                     "'. The file it replaced is kept as '" + result.keptAs + "'.");
        QCOMPARE(customerName(path), QString("YESTERDAY"));
        QCOMPARE(customerName(result.keptAs), QString("TODAY"));
        QVERIFY(!QFileInfo::exists(result.keptAs + "-wal"));
        QVERIFY(VerifiedCopy::madeAt(copy).has_value());
        // One count per main table, in mainTables order: info first, customer third with the
        // single row written above.
        QCOMPARE(result.tables.size(), DataFileRestore::mainTables().size());
        QCOMPARE(result.tables[0].table, QString("info"));
        QVERIFY(result.tables[0].rows >= 80);
        QCOMPARE(result.tables[2].table, QString("customer"));
        QCOMPARE(result.tables[2].rows, 1LL);
        // No unfinished .part file is left beside the data file.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.part"}, QDir::Files).size(), 0);
        // The kept file is listed, so the restore can be undone.
        const auto copies = DataCopies(ws.session().folders(), path).list();
        QVERIFY(std::any_of(copies.begin(), copies.end(), [&](const DataCopies::Copy& listed) {
            return listed.path == result.keptAs;
        }));
    }

    void restoreRefuses_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("damaged copy") << "damaged"
                                      << "can not be used: it is damaged (";
        QTest::newRow("not the shop's file") << "foreign"
                                             << "it has no table ";
        QTest::newRow("file in use") << "open"
                                     << "is in use: close ShopDesk on every counter";
        QTest::newRow("no such copy") << "missing"
                                      << "is not there.";
    }

    // Refused: nothing changes, and the message names the file and says why.
    void restoreRefuses() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        TestWorkstation ws;
        ws.createShop();
        nameCustomer(ws, "YESTERDAY");
        QString copy = copyInto(ws, "Daily", at(8, 8));
        nameCustomer(ws, "TODAY");
        // A second counter is made for every row, but only the "open" row joins it, so that row
        // alone finds the file in use.
        TestWorkstation other("COUNTER-2");
        if (fault == "open")
            other.joinShopOf(ws);
        const QString path = ws.dataFile();
        DataFile::close(ws.session());
        if (fault == "damaged") {
            damageTablePage(copy, "customer");
        } else if (fault == "foreign") {
            // A new SQLite file holding only an info table, so the shop's other tables are missing
            // from it.
            RawConnection foreign;
            QVERIFY(foreign.open(copy + ".other", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
            QVERIFY(foreign.exec("create table info (nbr, valu)"));
            copy += ".other";
        } else if (fault == "missing") {
            copy += ".gone";
        }
        // The copy's bytes are read before the restore, to prove afterwards that it was left
        // untouched; a missing copy gives an empty array.
        const QByteArray copyBefore = [&] {
            QFile file(copy);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        const DataFileRestore::Result result = DataFileRestore(path).restore(copy, at(9, 11));
        QVERIFY(!result.restored);
        QVERIFY2(result.message.contains(said), qPrintable(result.message));
        // When the file is in use the message names the data file; in every other row it names the
        // copy.
        QVERIFY2(result.message.contains(fault == "open" ? path : copy),
                 qPrintable(result.message));
        QVERIFY(result.message.endsWith("Nothing was changed."));
        // The second counter lets go before customerName opens the data file to check it.
        if (fault == "open")
            DataFile::close(other.session());
        QCOMPARE(customerName(path), QString("TODAY"));
        QVERIFY(!QFileInfo::exists(path + DataCopies::KeptMark + "20240509-110000"));
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.part"}, QDir::Files).size(), 0);
        QFile file(copy);
        // A missing copy does not open, so its bytes are not compared.
        if (file.open(QIODevice::ReadOnly))
            QCOMPARE(file.readAll(), copyBefore);
    }
};

QTEST_MAIN(DataCopiesTest)
#include "tst_datacopies.moc"
