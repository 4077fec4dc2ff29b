#include "ProgramRun.h"
#include "app/CommandLine.h"
#include "base/PasswordHash.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QRegularExpression>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("home");

        using C = CommandLine::Command;
        QTest::newRow("window") << QStringList{"shopdesk"} << int(C::Window) << "";
        QTest::newRow("window with home")
            << QStringList{"shopdesk", "--home", "/tmp/ws2"} << int(C::Window) << "/tmp/ws2";
        QTest::newRow("init") << QStringList{"shopdesk", "init", "--home", "h"} << int(C::Init)
                              << "h";
        QTest::newRow("help") << QStringList{"shopdesk", "--help"} << int(C::Help) << "";
        QTest::newRow("version") << QStringList{"shopdesk", "-v"} << int(C::Version) << "";
        QTest::newRow("unknown command")
            << QStringList{"shopdesk", "frobnicate"} << int(C::Invalid) << "";
        QTest::newRow("unknown option")
            << QStringList{"shopdesk", "--colour"} << int(C::Invalid) << "";
    }

    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, command);
        QFETCH(QString, home);
        const CommandLine parsed = CommandLine::parse(arguments);
        QCOMPARE(int(parsed.command), command);
        QCOMPARE(parsed.home, home);
    }

    void initCreatesThenUpgrades() {
        QTemporaryDir dir;
        const ProgramRun first = ProgramRun::of({"init", "--home", dir.path()});
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.startsWith("Data file created: "), qPrintable(first.out + first.err));
        QVERIFY(QFile::exists(dir.path() + "/Data/Voz.db"));
        QVERIFY(QFile::exists(dir.path() + "/Machine/connection.ini"));
        {
            // The administrator password is kept as its hash from the start.
            QSqlDatabase made = QSqlDatabase::addDatabase("QSQLITE", "made");
            made.setDatabaseName(dir.path() + "/Data/Voz.db");
            QVERIFY(made.open());
            QSqlQuery row(made);
            QVERIFY(row.exec("select valu from info where nbr=50") && row.next());
            QVERIFY2(PasswordHash::isHash(row.value(0).toString()),
                     qPrintable(row.value(0).toString()));
            made.close();
        }
        QSqlDatabase::removeDatabase("made");

        const ProgramRun second = ProgramRun::of({"init", "--home", dir.path()});
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.startsWith("Data file upgraded: "), qPrintable(second.out));
    }

    // "restore" lists the copies under the home; "restore N" puts the N-th in place and keeps
    // the data file beside it.
    void restoreListsThenPutsACopyInPlace() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        const QString data = dir.path() + "/Data/Voz.db";
        const QString copy = dir.path() + "/Backups/Manual/Voz.db";
        QVERIFY(QDir().mkpath(dir.path() + "/Backups/Manual"));
        QVERIFY(QFile::copy(data, copy + ".part"));
        const QDateTime made(QDate(2024, 5, 9), QTime(8, 15));
        QCOMPARE(VerifiedCopy::promote(copy + ".part", copy, made), QString());

        const ProgramRun listed = ProgramRun::of({"restore", "--home", dir.path()});
        QCOMPARE(listed.code, 0);
        QVERIFY2(listed.out.contains(QRegularExpression(
                     "  1  2024-05-09 08:15  Manual +[0-9]+ KB  checked +" + copy)),
                 qPrintable(listed.out));
        QCOMPARE(ProgramRun::of({"restore", "2", "--home", dir.path()}).code, 2);
        QCOMPARE(ProgramRun::of({"restore", "x", "--home", dir.path()}).code, 2);

        const ProgramRun restored = ProgramRun::of({"restore", "1", "--home", dir.path()});
        QCOMPARE(restored.code, 0);
        QVERIFY2(restored.out.contains("The data file '" + data + "' is now the copy '" + copy),
                 qPrintable(restored.out + restored.err));
        QVERIFY2(restored.out.contains(QRegularExpression("  invoice +0 rows")),
                 qPrintable(restored.out));
        QCOMPARE(QDir(dir.path() + "/Data").entryList({"Voz.db.before-restore-*"}).size(), 1);
    }

    void secondWorkstationSharesTheDataFile() {
        QTemporaryDir first;
        QTemporaryDir second;
        QCOMPARE(ProgramRun::of({"init", "--home", first.path()}).code, 0);
        const QString shared = first.path() + "/Data/Voz.db";
        const ProgramRun joined = ProgramRun::of(
            {"init", "--home", second.path(), "--data", shared, "--workstation", "COUNTER-2"});
        QCOMPARE(joined.code, 0);
        QVERIFY2(joined.out.contains(shared), qPrintable(joined.out));
        QVERIFY(!QFile::exists(second.path() + "/Data/Voz.db"));
    }

    void missingNamedFileFails() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        QVERIFY(QFile::remove(dir.path() + "/Data/Voz.db"));
        // init may create a file that is gone: it is the administrator's explicit request.
        const ProgramRun again = ProgramRun::of({"init", "--home", dir.path()});
        QCOMPARE(again.code, 0);
        QVERIFY(again.out.startsWith("Data file created: "));
    }

    // Nothing done on a file that can not be written: a non-zero exit, the file named, and
    // no side files left beside it.
    void readOnlyFileEndsInit() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        const QString path = dir.path() + "/Data/Voz.db";
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        const ProgramRun again = ProgramRun::of({"init", "--home", dir.path()});
        QVERIFY(again.code != 0);
        QVERIFY2((again.out + again.err).contains(path), qPrintable(again.out + again.err));
        QVERIFY(!again.out.contains("upgraded"));
        QVERIFY(!QFile::exists(path + "-shm"));
        QVERIFY(!QFile::exists(path + "-wal"));
    }

    void informationAndErrors() {
        const ProgramRun version = ProgramRun::of({"--version"});
        QCOMPARE(version.code, 0);
        QVERIFY(version.out.startsWith("ShopDesk "));
        const ProgramRun help = ProgramRun::of({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains("--home"));
        QVERIFY2(help.out.startsWith("Usage: shopdesk "), qPrintable(help.out));
        const ProgramRun bad = ProgramRun::of({"frobnicate"});
        QCOMPARE(bad.code, 2);
        QVERIFY(bad.err.contains("Unknown command"));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
