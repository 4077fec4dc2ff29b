/*
 * Checks the program's command line in two ways. Parse tests feed argument lists to
 * CommandLine::parse and compare the parsed command, home and server fields row by row. The
 * remaining tests start the program itself through ProgramRun and judge it by exit code, printed
 * text and the files left under a temporary home. Init runs create or upgrade a data file and a
 * settings file under the home, while restore and copy-data work on copies made with
 * VerifiedCopy::promote. Several tests open the made file directly through the Qt SQLite driver to
 * read stored values from the info table, and the server test skips itself where ServerCluster has
 * no cluster to offer.
 */
#include "ProgramRun.h"
#include "ServerCluster.h"
#include "base/PasswordHash.h"
#include "commands/CommandLine.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QRegularExpression>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Each data function fills named columns that its paired test reads back with QFETCH under the
// same names, and QtTest runs that test once per row.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an argument list, program name first, with the expected command and home. The
    // command is cast to int so the column holds a plain type, and an empty home means no --home
    // was given.
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("home");

        using C = CommandLine::Command;
        // A bare program name, with no command and no options, parses to the window.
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
        QTest::newRow("import-dbf") << QStringList{"shopdesk", "import-dbf", "old", "--home", "h"}
                                    << int(C::ImportDbf) << "h";
        // The folder is asked for.
        QTest::newRow("import-dbf without a folder")
            << QStringList{"shopdesk", "import-dbf"} << int(C::ImportDbf) << "";
        // A second positional folder is more than import-dbf takes, so the whole line is rejected
        // as Invalid.
        QTest::newRow("import-dbf with two folders")
            << QStringList{"shopdesk", "import-dbf", "a", "b"} << int(C::Invalid) << "";
    }

    // The enum is compared as int so that it matches the int column filled in parses_data.
    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, command);
        QFETCH(QString, home);
        const CommandLine parsed = CommandLine::parse(arguments);
        QCOMPARE(int(parsed.command), command);
        QCOMPARE(parsed.home, home);
    }

    // The --server value reads HOST, an optional :PORT, then /DATABASE. The rows show the port
    // falls to 5432 when none is written. A host that starts with a slash is taken as a socket
    // folder, its last part being the database: /run/postgresql/shop gives host /run/postgresql
    // and database shop. The error column holds a piece of the expected message, and an empty
    // piece means the parse must succeed.
    void readsTheServer_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("error");
        // Every row but "no user" appends this same --user pair, so the test can check the user
        // against one fixed name.
        const QStringList user{"--user", "shop"};
        QTest::newRow("host and database")
            << QStringList{"shopdesk", "--server", "192.168.1.10/shop"} + user << "192.168.1.10"
            << 5432 << "shop"
            << "";
        QTest::newRow("port") << QStringList{"shopdesk", "--server", "srv:5433/shop"} + user
                              << "srv" << 5433 << "shop"
                              << "";
        QTest::newRow("socket folder")
            << QStringList{"shopdesk", "--server", "/run/postgresql/shop"} + user
            << "/run/postgresql" << 5432 << "shop"
            << "";
        QTest::newRow("no database")
            << QStringList{"shopdesk", "--server", "srv"} + user << "" << 5432 << ""
            << "--server takes HOST/DATABASE";
        // A port that is not a number is refused with the allowed range in the message. Host and
        // database are not checked on error rows.
        QTest::newRow("bad port") << QStringList{"shopdesk", "--server", "srv:x/shop"} + user << ""
                                  << 5432 << ""
                                  << "a port of 1 to 65535";
        QTest::newRow("no user") << QStringList{"shopdesk", "--server", "srv/shop"} << "" << 5432
                                 << ""
                                 << "--server and --user go together";
        // --server and --data both say where the data lives, so giving both is refused.
        QTest::newRow("file and server")
            << QStringList{"shopdesk", "--server", "srv/shop", "--data", "f.db"} + user << ""
            << 5432 << ""
            << "give one";
    }

    // An error row checks only that the command is Invalid and that the message holds the expected
    // piece, printing the whole message on failure. A good row must yield the Window command with
    // every server field split out.
    void readsTheServer() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, error);
        const CommandLine parsed = CommandLine::parse(arguments);
        if (!error.isEmpty()) {
            QCOMPARE(int(parsed.command), int(CommandLine::Command::Invalid));
            QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
            return;
        }
        QCOMPARE(int(parsed.command), int(CommandLine::Command::Window));
        QCOMPARE(parsed.serverHost, host);
        QCOMPARE(parsed.serverPort, port);
        QCOMPARE(parsed.serverDatabase, database);
        QCOMPARE(parsed.serverUser, QString("shop"));
    }

    // A counter pointed at a server: the password typed once is kept owner-only and shown
    // nowhere; the first counter sets the shop up; its shop goes to a data file and back.
    void aCounterOnAServer() {
        ServerCluster cluster;
        // ServerCluster reports whether a private cluster can be had here; without one the test is
        // skipped rather than failed.
        if (cluster.unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
        QVERIFY2(cluster.createDatabase("counters"), qPrintable(cluster.failure()));
        QTemporaryDir dir;
        // The socket folder plus the database name, the socket-folder form of --server that
        // readsTheServer checks.
        const QString server = cluster.socketFolder() + "/counters";
        const QByteArray password = "Typed-Secret-42";
        // The password reaches init only on standard input, ended by a newline as one typed
        // answer; no argument carries it.
        const ProgramRun init = ProgramRun::withInput(
            {"init", "--home", dir.path(), "--server", server, "--user", ServerCluster::user()},
            password + "\n");
        QVERIFY2(init.code == 0, qPrintable(init.out + init.err));
        QVERIFY2(init.out.contains("database counters on the server"), qPrintable(init.out));
        // Neither output stream may echo the typed password.
        QVERIFY(!init.out.contains(password) && !init.err.contains(password));
        const QString settings = dir.path() + "/Machine/connection.ini";
        // Masking with the group and other read bits must leave nothing, so only the owner can
        // read the settings that hold the password.
        QCOMPARE(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());

        const QString file = dir.path() + "/copy.db";
        // copy-data with "server" as its source writes the server's shop into the file and must
        // report the copy as checked.
        const ProgramRun out = ProgramRun::of({"copy-data", "server", file, "--home", dir.path()});
        QVERIFY2(out.code == 0, qPrintable(out.out + out.err));
        QVERIFY2(out.out.contains("checked"), qPrintable(out.out));
        // A freshly set up shop holds nothing yet: the file's shop takes its place.
        const ProgramRun back = ProgramRun::of({"copy-data", file, "server", "--home", dir.path()});
        QVERIFY2(back.code == 0, qPrintable(back.out + back.err));
    }

    // A first init on an empty home makes Data/Voz.db and Machine/connection.ini and prints
    // "created". A second init on the same home finds the file and prints "upgraded" instead.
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
            // The test reads the administrator password from the info row with nbr 50, and prints
            // the stored value if it is not a hash.
            QVERIFY(row.exec("select valu from info where nbr=50") && row.next());
            QVERIFY2(PasswordHash::isHash(row.value(0).toString()),
                     qPrintable(row.value(0).toString()));
            made.close();
        }
        // The connection is removed only after the scope above has closed and dropped the last
        // QSqlDatabase handle; Qt expects no handle to be left when removeDatabase runs.
        QSqlDatabase::removeDatabase("made");

        const ProgramRun second = ProgramRun::of({"init", "--home", dir.path()});
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.startsWith("Data file upgraded: "), qPrintable(second.out));
    }

    // init on a new shop asks for its heading (taken from --shop-name and the like where
    // given) and the administrator password twice, one answer a line; no answers leave the
    // shop to the first start, and a password typed differently stores nothing.
    void initAsksTheFirstStartQuestions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("password");
        // Five answers, one a line: name, address, telephone, password, and the password again.
        // The expected list shows the name and address are stored upper-cased and the telephone as
        // typed.
        QTest::newRow("asked") << QStringList()
                               << QByteArray("Al Noor\nMain Bazar\n0300\nKh4!\nKh4!\n") << 0
                               << QStringList{"AL NOOR", "MAIN BAZAR", "0300"} << "Kh4!";
        // With the heading given as options, only the two password lines are read from the input.
        QTest::newRow("given") << QStringList{"--shop-name", "Al Noor",          "--shop-address",
                                              "Main Bazar",  "--shop-telephone", "0300"}
                               << QByteArray("Kh4!\nKh4!\n") << 0
                               << QStringList{"AL NOOR", "MAIN BAZAR", "0300"} << "Kh4!";
        // No input at all still exits 0 and leaves the default heading and the default password
        // listed in the row.
        QTest::newRow("no answers")
            << QStringList() << QByteArray() << 0
            << QStringList{"COMPANY NAME", "Shop Address", "Tel No. 000-0000000"} << "1";
        // Address and telephone are answered empty and the two passwords differ. Init then exits
        // 1, and even the name given on the command line is not stored, so all three defaults
        // remain.
        QTest::newRow("not confirmed")
            << QStringList{"--shop-name", "Al Noor"} << QByteArray("\n\nKh4!\nKh5!\n") << 1
            << QStringList{"COMPANY NAME", "Shop Address", "Tel No. 000-0000000"} << "1";
    }

    // Every row, even the one that exits 1, must still report the data file as created.
    void initAsksTheFirstStartQuestions() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, typed);
        QFETCH(int, code);
        QFETCH(QStringList, stored);
        QFETCH(QString, password);
        QTemporaryDir dir;
        const ProgramRun run =
            ProgramRun::withInput(QStringList{"init", "--home", dir.path()} + arguments, typed);
        QVERIFY2(run.code == code, qPrintable(run.out + run.err));
        QVERIFY2(run.out.startsWith("Data file created: "), qPrintable(run.out + run.err));
        {
            QSqlDatabase made = QSqlDatabase::addDatabase("QSQLITE", "made");
            made.setDatabaseName(dir.path() + "/Data/Voz.db");
            QVERIFY(made.open());
            QSqlQuery rows(made);
            // Rows 1, 15, 16 and 50 come back in nbr order, so the first three values are the
            // heading and the fourth is the password hash.
            QVERIFY(rows.exec("select valu from info where nbr in (1, 15, 16, 50) order by nbr"));
            QStringList values;
            while (rows.next())
                values << rows.value(0).toString();
            QCOMPARE(values.mid(0, 3), stored);
            // values.value(3) yields an empty string when the row is missing, so a missing hash
            // fails the match instead of reading past the list.
            QVERIFY2(PasswordHash::matchesExact(values.value(3), password),
                     qPrintable(values.value(3)));
            made.close();
        }
        QSqlDatabase::removeDatabase("made");
    }

    // "restore" lists the copies under the home; "restore N" puts the N-th in place and keeps
    // the data file beside it.
    void restoreListsThenPutsACopyInPlace() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        const QString data = dir.path() + "/Data/Voz.db";
        const QString copy = dir.path() + "/Backups/Manual/Voz.db";
        QVERIFY(QDir().mkpath(dir.path() + "/Backups/Manual"));
        // The copy is first written under a .part name and then promoted with a fixed time, so the
        // listing's date and time are known in advance. An empty string from promote means it
        // succeeded.
        QVERIFY(QFile::copy(data, copy + ".part"));
        const QDateTime made(QDate(2024, 5, 9), QTime(8, 15));
        QCOMPARE(VerifiedCopy::promote(copy + ".part", copy, made), QString());

        const ProgramRun listed = ProgramRun::of({"restore", "--home", dir.path()});
        QCOMPARE(listed.code, 0);
        // The first entry of the listing shows its number, the date and time, the folder name, a
        // size in KB, the word checked and the copy's path.
        QVERIFY2(listed.out.contains(QRegularExpression(
                     "  1  2024-05-09 08:15  Manual +[0-9]+ KB  checked +" + copy)),
                 qPrintable(listed.out));
        // Only one copy exists, so 2 is out of range and x is not a number. Both exit with 2, the
        // same code an unknown command gets.
        QCOMPARE(ProgramRun::of({"restore", "2", "--home", dir.path()}).code, 2);
        QCOMPARE(ProgramRun::of({"restore", "x", "--home", dir.path()}).code, 2);

        const ProgramRun restored = ProgramRun::of({"restore", "1", "--home", dir.path()});
        QCOMPARE(restored.code, 0);
        QVERIFY2(restored.out.contains("The data file '" + data + "' is now the copy '" + copy),
                 qPrintable(restored.out + restored.err));
        // After naming both files, the restore reports what the restored file holds; here the
        // invoice table has no rows.
        QVERIFY2(restored.out.contains(QRegularExpression("  invoice +0 rows")),
                 qPrintable(restored.out));
        // The replaced data file is kept in Data under a before-restore name, and exactly one such
        // file must exist.
        QCOMPARE(QDir(dir.path() + "/Data").entryList({"Voz.db.before-restore-*"}).size(), 1);
    }

    void secondWorkstationSharesTheDataFile() {
        QTemporaryDir first;
        QTemporaryDir second;
        QCOMPARE(ProgramRun::of({"init", "--home", first.path()}).code, 0);
        const QString shared = first.path() + "/Data/Voz.db";
        // The second home joins with --data pointing at the first home's file. Init names that
        // file and makes no data file of its own.
        const ProgramRun joined = ProgramRun::of(
            {"init", "--home", second.path(), "--data", shared, "--workstation", "COUNTER-2"});
        QCOMPARE(joined.code, 0);
        QVERIFY2(joined.out.contains(shared), qPrintable(joined.out));
        QVERIFY(!QFile::exists(second.path() + "/Data/Voz.db"));
    }

    void missingNamedFileFails() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        // The file is deleted while no copy is kept, so nothing can be offered in its place.
        QVERIFY(QFile::remove(dir.path() + "/Data/Voz.db"));
        // init may create a file that is gone: it is the administrator's explicit request.
        const ProgramRun again = ProgramRun::of({"init", "--home", dir.path()});
        QCOMPARE(again.code, 0);
        QVERIFY(again.out.startsWith("Data file created: "));
    }

    // A missing data file while a checked copy is kept is never made afresh: init says so and
    // puts the copy in place, the answer a command without windows gives to the offer.
    void initPutsACheckedCopyInPlaceOfAMissingFile() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        const QString data = dir.path() + "/Data/Voz.db";
        const QString copy = dir.path() + "/Backups/Daily/Voz.db";
        QVERIFY(QDir().mkpath(dir.path() + "/Backups/Daily"));
        QVERIFY(QFile::copy(data, copy + ".part"));
        // A copy promoted under Backups/Daily is the checked copy that init finds once the data
        // file is removed.
        QCOMPARE(VerifiedCopy::promote(copy + ".part", copy, QDateTime::currentDateTime()),
                 QString());
        QVERIFY(QFile::remove(data));

        const ProgramRun again = ProgramRun::of({"init", "--home", dir.path()});
        QVERIFY2(again.code == 0, qPrintable(again.out + again.err));
        // The missing-file notice and the restore report go to standard error. The upgrade line,
        // for the file put in place, goes to standard output.
        QVERIFY2(again.err.contains("The data file '" + data + "' is missing."),
                 qPrintable(again.err));
        QVERIFY2(again.err.contains("is now the copy '" + copy + "'"), qPrintable(again.err));
        QVERIFY2(again.out.startsWith("Data file upgraded: "), qPrintable(again.out));
        QVERIFY(QFile::exists(data));
    }

    // Nothing done on a file that can not be written: a non-zero exit, the file named, and
    // no side files left beside it.
    void readOnlyFileEndsInit() {
        QTemporaryDir dir;
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        const QString path = dir.path() + "/Data/Voz.db";
        // Leaving only the owner-read bit makes the file unwritable for the second init.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        const ProgramRun again = ProgramRun::of({"init", "--home", dir.path()});
        QVERIFY(again.code != 0);
        QVERIFY2((again.out + again.err).contains(path), qPrintable(again.out + again.err));
        QVERIFY(!again.out.contains("upgraded"));
        // No -shm or -wal side file may be left beside the refused file.
        QVERIFY(!QFile::exists(path + "-shm"));
        QVERIFY(!QFile::exists(path + "-wal"));
    }

    void informationAndErrors() {
        // --version and --help exit 0, while an unknown command exits 2 with its message on
        // standard error.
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

// Runs under a core application without a GUI, since these tests only parse arguments and start
// processes.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
