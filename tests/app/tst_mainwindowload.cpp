/*
 * Checks how a shop starts. InfoDefaults fills the info table up to 80 rows, the machine folder's
 * files are kept private to their owner, and the start-up load copies settings rows and machine
 * files into the session's kept values. The load also rewrites a missing print-location file,
 * counts sessions in row 48, adds missing lookup indexes and stops on an unreadable settings
 * table. Each test builds its own TestWorkstation, usually creates a shop and changes the database
 * or machine folder for its case. It then runs the code under test and reads back the database,
 * the folder, the kept values or the prompts shown.
 */
#include "TestWorkstation.h"

#include "app/MainWindowLoad.h"
#include "base/MachineFolder.h"
#include "data/InfoDefaults.h"
#include "data/SessionCount.h"
#include "data/SettingsStore.h"

#include <QFile>
#include <QTest>

class MainWindowLoadTest : public QObject {
    Q_OBJECT

private:
    // Every Nbr of the info table in ascending order; the tests use its size to count the rows a
    // new shop was created with.
    static QList<int> infoNumbers(const Database& db) {
        QList<int> numbers;
        QSqlQuery query = db.run("select Nbr from info order by Nbr");
        while (query.next())
            numbers << query.value(0).toInt();
        return numbers;
    }

private Q_SLOTS:
    // Each row gives the Nbr values already present, how many rows complete is expected to add and
    // the lowest Nbr among the added ones. The number of rows decides, not which numbers exist:
    // with 80 rows nothing is added, even when a number such as 40 is missing.
    void defaultsFollowTheRowCount_data() {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("firstAdded");

        QList<int> first79;
        for (int n = 1; n <= 79; ++n)
            first79 << n;
        // 1 to 79 without 40 is 78 rows, and adding 80 and 81 makes 80 rows with 40 still absent.
        QList<int> eightyWithGap = first79;
        eightyWithGap.removeOne(40);
        eightyWithGap << 80 << 81;

        QTest::newRow("empty table gets 1 to 80") << QList<int>{} << 80 << 1;
        // 79 rows are one short of 80, so exactly one row is added and it is numbered 80.
        QTest::newRow("79 rows get row 80 only") << first79 << 1 << 80;
        QTest::newRow("80 rows with a gap stay") << eightyWithGap << 0 << 0;
        // Numbers come from the count: three rows numbered 10, 20, 30 get 4 to 80.
        QTest::newRow("numbers follow the count") << QList<int>{10, 20, 30} << 77 << 4;
    }

    // Empties the info table and inserts the case's rows, each marked 'kept'. Then checks that
    // complete reports the rows it added, that the table grew by exactly that many, that the first
    // added row holds its default and that no kept row was overwritten.
    void defaultsFollowTheRowCount() {
        QFETCH(QList<int>, present);
        QFETCH(int, added);
        QFETCH(int, firstAdded);

        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // createShop has already filled the info table, so it is emptied to start from exactly the
        // case's rows.
        db.run("delete from info");
        for (int nbr : present)
            db.run("insert into info (Nbr, valu) values (?, 'kept')", {nbr});

        QCOMPARE(InfoDefaults::complete(db), added);
        QCOMPARE(db.value("select count(*) from info").toInt(), present.size() + added);
        if (added > 0) {
            QCOMPARE(db.value("select valu from info where Nbr=?", {firstAdded}).toString(),
                     InfoDefaults::valueOf(firstAdded));
            QCOMPARE(db.value("select count(*) from info where valu='kept'").toInt(),
                     present.size());
        }
    }

    // A new shop's info table has exactly 80 rows, read back through SettingsStore's text, second
    // text, colour and flag accessors; the expected colours are built with colourValue rather than
    // written as numbers.
    void freshFileHoldsTheDefaults() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        QCOMPARE(infoNumbers(ws.db()).size(), 80);
        QCOMPARE(settings.text(1), QString("COMPANY NAME"));
        QCOMPARE(settings.secondText(1), QString("0"));
        QCOMPARE(settings.secondText(2), QString("Note"));
        QCOMPARE(settings.text(2), QString("952004"));
        QCOMPARE(settings.text(80), QString("Note:.."));
        QCOMPARE(settings.colour(11), SettingsStore::colourValue(128, 128, 0));
        QCOMPARE(settings.colour(21), SettingsStore::colourValue(128, 128, 192));
        QVERIFY(!settings.flag(5, "Y"));
        QVERIFY(settings.flag(4));
    }

    // Every file of the machine folder is for the workstation's user alone: made so, and an
    // older one open to others made so at the start; the password file also as it is written.
    void machineFilesAreTheOwnersOnly() {
        // Each marker file and workstation.name must be created without group or other read and
        // write permission.
        TestWorkstation ws;
        const MachineFolder machine(ws.session().folders().machine());
        QVERIFY(machine.ensure());
        QVERIFY(machine.setWorkstationName("COUNTER-9"));
        QStringList paths;
        for (const QString& name : MachineFolder::markerFiles())
            paths << machine.filePath(name);
        paths << machine.path() + "/workstation.name";
        // The group and other read and write bits; none of them may remain on any machine file.
        const auto others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // Adds group and other read to a file, so that normalizeAttributes has an opened file to
        // restrict again.
        const auto openToAll = [&](const QString& path) {
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup |
                                                    QFile::ReadOther));
        };
        // First each file as made must be private, then it is opened up for the normalization step
        // below.
        for (const QString& path : paths) {
            QVERIFY2(!(QFile::permissions(path) & others), qPrintable(path));
            openToAll(path);
        }
        // Normalization must strip the added bits again while leaving the owner able to write.
        machine.normalizeAttributes();
        for (const QString& path : paths) {
            QVERIFY2(!(QFile::permissions(path) & others), qPrintable(path));
            QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
        }
        // The password file is opened once more before it is written, so writeLine itself has to
        // restrict it.
        const QString password = machine.filePath(MachineFolder::LocalPassword);
        openToAll(password);
        QVERIFY(machine.writeLine(MachineFolder::LocalPassword, "secret line"));
        QVERIFY(!(QFile::permissions(password) & others));
    }

    // Settings rows written before the load must reach the session's kept values: row 62 becomes
    // reverseFeedLines and row 34 the printer font name. After the load every marker file must
    // exist and the Printer marker's first line must be 1.
    void loadKeepsSettingsAndMarkers() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        settings.write(62, 3);
        settings.write(34, "Draft 10cpi");
        settings.write(12, "");
        const MachineFolder machine(ws.session().folders().machine());
        machine.ensure();
        // The password line is read from the machine folder, not the database, so it is written
        // there before the load.
        machine.writeLine(MachineFolder::LocalPassword, "secret line");

        MainWindowLoad(ws.session()).run();

        const KeptSettings& kept = ws.session().kept();
        QCOMPARE(kept.reverseFeedLines, 3);
        QCOMPARE(kept.printerFontName, QString("Draft 10cpi"));
        QCOMPARE(kept.printerFontSize, 9);
        QCOMPARE(kept.lineHeightTwips, 202);
        QCOMPARE(kept.endingHeight, 6);
        QCOMPARE(kept.screenSaverSeconds, 60); // an empty row means one minute
        QCOMPARE(kept.localPasswordLine, QString("secret line"));
        QVERIFY(!kept.remotePrinter);
        for (const QString& name : MachineFolder::markerFiles())
            QVERIFY2(QFile::exists(machine.filePath(name)), qPrintable(name));
        QCOMPARE(machine.firstLine(MachineFolder::Printer), QString("1"));
    }

    // A null line means the file is deleted before the load; any other line is written to the
    // file. Only the text 2 counts as remote.
    void printLocationFileIsRecreated_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("remote");
        QTest::newRow("deleted file comes back as 0") << QString() << false;
        QTest::newRow("2 means remote") << "2" << true;
        QTest::newRow("text means local") << "abc" << false;
    }

    // After the load remotePrinter must follow the file's line, and a deleted file must have been
    // written back holding 0.
    void printLocationFileIsRecreated() {
        QFETCH(QString, line);
        QFETCH(bool, remote);
        TestWorkstation ws;
        ws.createShop();
        const MachineFolder machine(ws.session().folders().machine());
        machine.ensure();
        if (line.isNull())
            QFile::remove(machine.filePath(MachineFolder::PrintLocation));
        else
            machine.writeLine(MachineFolder::PrintLocation, line);

        MainWindowLoad(ws.session()).run();

        QCOMPARE(ws.session().kept().remotePrinter, remote);
        if (line.isNull())
            QCOMPARE(machine.firstLine(MachineFolder::PrintLocation), QString("0"));
    }

    // Row 48 holds the session count that every workstation of the shop shares. Starting from 5,
    // loads on two workstations raise it to 7, and the second workstation's firstUnsavedSlot is
    // then 7 % 4 = 3, taken from the count its own load reached. Lowering twice for the same
    // session must bring the count down by one only.
    void startTwiceExitOnceLeavesOneMore() {
        TestWorkstation first;
        first.createShop();
        const SettingsStore settings(first.db());
        settings.write(48, 5);
        TestWorkstation second("COUNTER-2");
        // After joinShopOf both workstations work on the same rows, so both loads raise the same
        // count.
        second.joinShopOf(first);

        MainWindowLoad(first.session()).run();
        MainWindowLoad(second.session()).run();
        QCOMPARE(settings.integer(48), 7);
        QCOMPARE(second.session().kept().firstUnsavedSlot, 7 % 4);

        SessionCount::lower(second.db(), second.session());
        SessionCount::lower(second.db(), second.session()); // a second way out counts once
        QCOMPARE(settings.integer(48), 6);
    }

    // A negative count is not simply incremented: from -3, one load leaves the row reading 4.
    void negativeSessionCountRestartsFromItsSize() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        settings.write(48, -3);
        MainWindowLoad(ws.session()).run();
        QCOMPARE(settings.text(48), QString("4"));
    }

    // With ix_Cash_invno dropped, the load must create it again, and sqlite_master must then list
    // it exactly once.
    void olderFileGainsTheLookupIndexes() {
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("drop index ix_Cash_invno");
        MainWindowLoad(ws.session()).run();
        QCOMPARE(ws.db()
                     .value("select count(*) from sqlite_master where type='index' and "
                            "name='ix_Cash_invno'")
                     .toInt(),
                 1);
    }

    // Settings that can not be read end the start there, said with the file; nothing is
    // counted or kept from them.
    void unreadableSettingsEndTheLoad() {
        // Without the info table, run must report failure and show exactly one critical prompt
        // titled Data Validation whose text holds the data file's path. If the path check fails,
        // the text actually shown is printed.
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("drop table info");
        QVERIFY(!MainWindowLoad(ws.session()).run());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Data Validation"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QVERIFY2(ws.prompter().last().text.contains(ws.dataFile()),
                 qPrintable(ws.prompter().last().text));
        // The session must not be counted in row 48, and no administrator password may be kept.
        QVERIFY(!ws.session().countedInSessions());
        QVERIFY(ws.session().kept().adminPassword.isEmpty());
    }
};

QTEST_GUILESS_MAIN(MainWindowLoadTest)
#include "tst_mainwindowload.moc"
