/*
 * Tests how DataFileStartup opens the shop's data file for a TestWorkstation session. It makes a
 * fresh file in a new home, refuses a named file that is missing or read-only, and replaces one
 * left unfinished. It offers the newest checked copy or a repair, and clears old partial copies.
 * Each test first builds the state on disk, closing the open file with DataFile::close before
 * touching it, and queues any Yes/No answer on the scripted prompter. It then calls connect() and
 * judges the outcome by the return value, the recorded prompts, the open connections and the files
 * left behind.
 */
#include "TestWorkstation.h"

#include "commands/DataFileStartup.h"
#include "data/ConnectionSettings.h"
#include "data/DamageMark.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/NewDataFile.h"
#include "data/RawConnection.h"
#include "data/SqlError.h"
#include "data/VerifiedCopy.h"
#include "data/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <sqlite3.h>

namespace {
// Both owner bits: checked to prove the owner can still read and write, and used to give the
// read-only file back its write bit.
constexpr auto OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Keeps only the group and other read/write bits of a path's permissions. An empty result means
// nobody but the owner may read or write it.
QFile::Permissions othersAndGroup(const QString& path) {
    return QFileInfo(path).permissions() &
           (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
}
// The raw text of the machine's settings file, so a test can look for a password line directly
// rather than through load. Returns an empty string when the file can not be opened.
QString settingsText(const QString& machine) {
    QFile file(ConnectionSettings::filePath(machine));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class DataFileStartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh start asks nothing and opens both the working and the report connection on the
    // default file. That file holds 80 info rows and uses WAL journaling.
    void freshHomeGetsAFreshFile() {
        TestWorkstation ws;
        DataFileStartup startup(ws.session());
        QVERIFY(startup.connect());
        QCOMPARE(ws.prompter().count(), 0);

        const QString path = startup.dataFilePath();
        QCOMPARE(path, ws.session().folders().defaultDataFile());
        QVERIFY(DataConnection::isOpen(ws.session().connectionName()));
        QVERIFY(DataConnection::isOpen(ws.session().reportConnectionName()));
        QCOMPARE(ws.db().value("select count(*) from info").toInt(), 80);
        QCOMPARE(ws.db().value("PRAGMA journal_mode").toString(), QString("wal"));
        QCOMPARE(othersAndGroup(path), QFile::Permissions());

        const QString machine = ws.session().folders().machine();
        const ConnectionSettings settings = ConnectionSettings::load(machine);
        QCOMPARE(settings.dataFile, path);
        QVERIFY(!settingsText(machine).contains("password"));
        QCOMPARE(othersAndGroup(ConnectionSettings::filePath(machine)), QFile::Permissions());
        // The owner must keep both read and write, not merely have the others shut out.
        QVERIFY((QFileInfo(path).permissions() & OwnerOnly) == OwnerOnly);
    }

    // Only a server's engine keeps a password, and only one it was given.
    void onlyAServerKeepsAPassword() {
        TestWorkstation ws;
        const QString machine = ws.session().folders().machine();
        ConnectionSettings settings;
        // useServer takes host, port, database, user and password. With a non-empty password the
        // saved text holds it and load returns it.
        settings.useServer("localhost", 5432, "shop", "shop", "Typed-Secret-42");
        QVERIFY(settings.save(machine));
        QVERIFY(settingsText(machine).contains("password=Typed-Secret-42"));
        QCOMPARE(ConnectionSettings::load(machine).password, QString("Typed-Secret-42"));
        QCOMPARE(othersAndGroup(ConnectionSettings::filePath(machine)), QFile::Permissions());

        // Switching to a file drops the password line, and so does a server given an empty
        // password.
        settings.useFile(ws.home() + "/Data/Voz.db");
        QVERIFY(settings.save(machine));
        QVERIFY(!settingsText(machine).contains("password"));
        settings.useServer("localhost", 5432, "shop", "shop", "");
        QVERIFY(settings.save(machine));
        QVERIFY(!settingsText(machine).contains("password"));
    }

    // The password line an older home kept for its data file goes at the start.
    void anOlderHomesUnusedPasswordGoes() {
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        DataFile::close(ws.session());
        const QString machine = ws.session().folders().machine();
        {
            // QSettings writes the old key straight into the ini file, skipping
            // ConnectionSettings, so the file is left as an older home would have kept it.
            QSettings older(ConnectionSettings::filePath(machine), QSettings::IniFormat);
            older.setValue("Connection/password", "quartz");
        }
        QVERIFY(settingsText(machine).contains("password=quartz"));
        // The next connect rewrites the settings without that line and keeps the data file entry.
        QVERIFY(DataFileStartup(ws.session()).connect());
        QVERIFY(!settingsText(machine).contains("password"));
        QCOMPARE(ConnectionSettings::load(machine).dataFile,
                 ws.session().folders().defaultDataFile());
    }

    void reportConnectionCannotWrite() {
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const Database report(ws.session().reportConnectionName());
        // The report connection must refuse the update, and the row keeps its default heading.
        QVERIFY(!report.tryRun("update info set valu='x' where nbr=1"));
        QCOMPARE(report.value("select valu from info where nbr=1").toString(),
                 QString("COMPANY NAME"));
    }

    void missingNamedFileEndsWithDataValidation() {
        TestWorkstation ws;
        ConnectionSettings settings;
        // The settings point at a file in a folder that does not exist.
        settings.dataFile = ws.home() + "/elsewhere/Voz.db";
        settings.save(ws.session().folders().machine());

        // connect must fail with one critical Data Validation prompt naming the path. It must
        // create nothing there and leave the working connection closed.
        DataFileStartup startup(ws.session());
        QVERIFY(!startup.connect());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Data Validation"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QVERIFY(ws.prompter().last().text.contains("elsewhere/Voz.db"));
        QVERIFY(!QFile::exists(settings.dataFile));
        QVERIFY(!DataConnection::isOpen(ws.session().connectionName()));
    }

    // A file that an interrupted making left holds nothing: a fresh file takes its place. One
    // that holds a row is never replaced.
    void unfinishedFileIsMadeAfresh_data() {
        // Each row's statements run on an empty file before the start. Only the row that leaves a
        // table holding a row expects the file to be kept.
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no bytes") << QStringList() << true;
        // Setting WAL writes the file's first page but creates no table.
        QTest::newRow("first page only") << QStringList{"PRAGMA journal_mode=WAL"} << true;
        QTest::newRow("some empty tables")
            << QStringList{"create table info (nbr, valu)", "create table stock (itemcode)"}
            << true;
        QTest::newRow("a table with a row")
            << QStringList{"create table stock (itemcode)", "insert into stock values (7)"}
            << false;
    }
    void unfinishedFileIsMadeAfresh() {
        QFETCH(QStringList, statements);
        QFETCH(bool, replaced);
        TestWorkstation ws;
        ConnectionSettings settings;
        settings.dataFile = ws.session().folders().defaultDataFile();
        settings.save(ws.session().folders().machine());
        // An empty file is made at the default path. The row's statements then run through a raw
        // SQLite connection that closes at the end of its scope.
        QVERIFY(QDir().mkpath(QFileInfo(settings.dataFile).absolutePath()));
        {
            QFile file(settings.dataFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            RawConnection file;
            QVERIFY(file.open(settings.dataFile, SQLITE_OPEN_READWRITE));
            for (const QString& statement : statements)
                QVERIFY2(file.exec(statement), qPrintable(file.errorText()));
        }
        // isUnfinished must agree with the row before connect runs, and created() must report
        // whether connect made the file afresh.
        QCOMPARE(NewDataFile::isUnfinished(settings.dataFile), replaced);
        DataFileStartup startup(ws.session());
        const bool opened = startup.connect();
        QCOMPARE(startup.created(), replaced);
        if (replaced) {
            QVERIFY(opened);
            QCOMPARE(ws.prompter().count(), 0);
            QCOMPARE(ws.db().value("select count(*) from info").toInt(), 80);
        } else {
            // The kept file is closed before it is read raw, and its single stock row shows it was
            // left as it was. value_or(-1) turns a failed count into a mismatch.
            DataFile::close(ws.session());
            RawConnection file;
            QVERIFY(file.open(settings.dataFile, SQLITE_OPEN_READWRITE));
            QCOMPARE(file.integer("select count(*) from stock").value_or(-1), 1);
        }
    }

    // A missing data file while copies are kept is never made afresh without a word: the
    // newest checked copy is offered, Yes puts it in place, No ends the start; without a
    // checked copy the start ends, naming the restore command.
    void missingFileOffersTheNewestCheckedCopy_data() {
        // freshHome also deletes the settings file. checked false deletes the copy's
        // VerifiedCopy::Suffix file, so the copy no longer counts as checked. yes is the answer
        // queued for the offer.
        QTest::addColumn<bool>("freshHome");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << false << true << true;
        QTest::newRow("no") << false << true << false;
        QTest::newRow("fresh home, yes") << true << true << true;
        QTest::newRow("no checked copy") << false << false << true;
    }
    void missingFileOffersTheNewestCheckedCopy() {
        QFETCH(bool, freshHome);
        QFETCH(bool, checked);
        QFETCH(bool, yes);
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        // A customer row is added before the copy is made and deleted after it, so finding the row
        // later proves the data came from the copy.
        ws.db().run("insert into customer (accno, Name) values (1, 'IN THE COPY')");
        // path() is read from a separate DataFileCopy on the same folder, so it must name the file
        // that make() then writes.
        const QString copy = DataFileCopy(ws.home() + "/Backups/Daily").path();
        QCOMPARE(DataFileCopy(ws.home() + "/Backups/Daily").make(ws.db()), QString());
        ws.db().run("delete from customer");
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        QVERIFY(QFile::remove(path));
        if (freshHome)
            QVERIFY(QFile::remove(ConnectionSettings::filePath(ws.session().folders().machine())));
        if (!checked)
            QVERIFY(QFile::remove(copy + VerifiedCopy::Suffix));

        // The answer is queued even in the row where no question is asked.
        ws.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        const bool opened = DataFileStartup(ws.session()).connect();
        // The start succeeds only when a checked copy exists and Yes is given.
        QCOMPARE(opened, checked && yes);
        // The first prompt always names the missing path. Without a checked copy it is the only
        // prompt and names the restore command. With one, it is a Yes/No offer naming the copy,
        // followed by a second prompt saying either that the copy is in place or that no new file
        // was made.
        const ScriptedPrompter::Call& said = ws.prompter().calls().first();
        QCOMPARE(said.title, QString("Data Validation"));
        QVERIFY2(said.text.contains(path), qPrintable(said.text));
        if (!checked) {
            QCOMPARE(ws.prompter().count(), 1);
            QVERIFY2(said.text.contains("shopdesk restore"), qPrintable(said.text));
        } else {
            QCOMPARE(said.buttons, Prompter::Buttons::YesNo);
            QVERIFY2(said.text.contains(copy), qPrintable(said.text));
            QCOMPARE(ws.prompter().count(), 2);
            QVERIFY2(ws.prompter().last().text.contains(yes ? "is now the copy" : "no new one"),
                     qPrintable(ws.prompter().last().text));
        }
        // When the start succeeds, the customer row from the copy must be back; otherwise the data
        // file must still be missing.
        if (opened)
            QCOMPARE(ws.db().value("select Name from customer where accno=1").toString(),
                     QString("IN THE COPY"));
        else
            QVERIFY(!QFile::exists(path));
    }

    // A start clears the unfinished copies that a cut restore or copy left long ago.
    void startClearsOldUnfinishedCopies() {
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        // A partial restore file is made by copying the data file under a restore .part name and
        // dating it one day back.
        const QString cut = path + ".restore-0badf00d.part";
        QVERIFY(QFile::copy(path, cut));
        {
            QFile file(cut);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
        }
        // The start removes the stale part file and leaves the data file where it was.
        QVERIFY(DataFileStartup(ws.session()).connect());
        QVERIFY(!QFile::exists(cut));
        QVERIFY(QFile::exists(path));
    }

    // A data file that can not be written is refused, naming the file and the cause, and
    // leaves no side files behind.
    void readOnlyFileIsRefused() {
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        // No -shm file remains after close, so the later check shows the refused start made none.
        QVERIFY(!QFile::exists(path + "-shm"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY(!DataFileStartup(ws.session()).connect());
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(ws.prompter().last().text.contains(path));
        QVERIFY(ws.prompter().last().text.contains("read-only"));
        QVERIFY(!QFile::exists(path + "-shm"));
        QVERIFY(!QFile::exists(path + "-wal"));
        QVERIFY(QFile::setPermissions(path, OwnerOnly));
    }

    // A file the day's check found damaged opens with the offer of its repair: No opens it
    // as it is, still marked; Yes repairs it (the damaged file kept beside it) and clears the
    // mark, so the counters save again.
    void aFileFoundDamagedIsOfferedItsRepair_data() {
        QTest::addColumn<bool>("repair");
        QTest::newRow("opened as it is") << false;
        QTest::newRow("repaired") << true;
    }
    void aFileFoundDamagedIsOfferedItsRepair() {
        QFETCH(bool, repair);
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        // DamageMark::set records a check time and a reason against the path, and the start's
        // prompt quotes the date of that check.
        QVERIFY(DamageMark::set(path, QDateTime(QDate(2024, 5, 9), QTime(8, 0)), "test"));

        ws.prompter().queueAnswer(repair ? Prompter::Answer::Yes : Prompter::Answer::No);
        // Either answer still opens the file, after exactly one prompt.
        QVERIFY(DataFileStartup(ws.session()).connect());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Data Validation"));
        QVERIFY2(ws.prompter().last().text.startsWith(
                     QString("The check on 9 May 2024 found the data file '%1' damaged").arg(path)),
                 qPrintable(ws.prompter().last().text));
        QVERIFY(DataConnection::isOpen(ws.session().connectionName()));
        // The mark stays only after No. A repair leaves the damaged file beside the data file
        // under a .damaged- name.
        QCOMPARE(DamageMark::isSet(path), !repair);
        QCOMPARE(!QDir(QFileInfo(path).path())
                      .entryList({QFileInfo(path).fileName() + ".damaged-*"})
                      .isEmpty(),
                 repair);
        // While the mark is set, opening a write transaction throws SqlError with KnownDamaged.
        // After a repair the transaction opens, so the QVERIFY inside the try is reached only when
        // repair is true.
        try {
            WriteTransaction saving(ws.db());
            QVERIFY(repair);
        } catch (const SqlError& error) {
            QVERIFY(!repair);
            QCOMPARE(error.engineCode(), SqlError::KnownDamaged);
        }
    }

    void unrepairableFileSaysSoAndEnds() {
        TestWorkstation ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(QByteArray(100, 'x')); // the header is gone
        }
        // The damaged bytes are kept so the file can be compared with them after the failed
        // repair.
        const QByteArray damaged = [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QStringList statuses;
        // The second argument receives status texts; the lambda collects them, and exactly one
        // repair notice is expected.
        DataFileStartup startup(ws.session(), [&](const QString& s) { statuses << s; });
        QVERIFY(!startup.connect());

        // Two prompts: first the damage notice, then the word that the repair failed.
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().calls().at(0).title, QString("Data Validation"));
        QCOMPARE(ws.prompter().calls().at(0).text,
                 QString("The data file '%1' can not be opened: it is damaged.").arg(path));
        QVERIFY(ws.prompter().calls().at(1).text.startsWith("The data file could not be repaired"));
        QCOMPARE(statuses, QStringList{"Repairing Data Base. Please Wait"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged); // left for the shop's technician, untouched
    }
};

QTEST_GUILESS_MAIN(DataFileStartupTest)
#include "tst_datafilestartup.moc"
