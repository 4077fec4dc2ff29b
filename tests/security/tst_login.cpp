/*
 * Exercises the login step and what surrounds it: LoginFlow against the login password and the
 * daily sales table, PictureMenu's keys, RunCounter's saved count and caption, the evening copy,
 * the two ways of leaving, and the password window's heading and picture. Each test builds its own
 * TestWorkstation, most through startWorkstation so that the data file, the machine folder and the
 * kept passwords exist before the class under test reads them. Copies are read back through a
 * second read-only connection, which is opened and closed around each read.
 */
#include "SecurityShop.h"

#include "data/DataConnection.h"
#include "data/LoginPassword.h"
#include "security/EveningCopy.h"
#include "security/LoginFlow.h"
#include "security/PasswordWindowLook.h"
#include "security/PictureMenu.h"
#include "security/ProgramExit.h"
#include "security/RunCounter.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

// Declared as metatypes so that QVariant, and with it the QTest data columns such as the exit way,
// can hold these enums.
Q_DECLARE_METATYPE(LoginFlow::Result)
Q_DECLARE_METATYPE(ProgramExit::Way)

namespace {

// Pastes the table name into the statement; every caller passes a fixed name.
int rowsOf(const Database& db, const QString& table) {
    return db.value("select count(*) from " + table).toInt();
}

// The run count as the next start reads it from the workstation's machine folder.
int savedRuns(TestWorkstation& ws) {
    // A RunCounter reads one more than the saved count. With nothing saved it reads 1, which gives
    // 0; after one save of the first run it reads 2, which gives 1.
    return RunCounter(ws.session().folders().machine()).count() - 1;
}

// Rows of the tables a copy has to carry, read through a connection of its own.
QList<int> copiedRows(const QString& path) {
    // A connection name of its own keeps this read apart from the workstation's connection to the
    // live file.
    const QString name = "evening-copy-check";
    QList<int> rows;
    {
        // A copy that cannot be opened yields an empty list, which matches no expected count.
        if (!DataConnection::open(name, path, DataConnection::Mode::ReadOnly).ok)
            return rows;
        // The inner block ends this Database before the connection of the same name is closed.
        const Database copy(name);
        rows << rowsOf(copy, "customer") << rowsOf(copy, "info");
    }
    DataConnection::close(name);
    return rows;
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations instead of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loginInMixedCaseRecalculatesAndAddsTodaysRow() {
        TestWorkstation ws;
        startWorkstation(ws);
        // The password is changed from the empty password of a new installation. The prompter is
        // then cleared so that its confirmation does not count against the login below.
        QCOMPARE(LoginPassword(ws.session()).change("", "counter", "counter"),
                 PasswordChange::Changed);
        ws.prompter().clear();
        const Database db = ws.db();
        // Sales of 100 and then 50 for sid 0 on two days, and 70 for sid 1 on a third day, which
        // the test treats as today.
        db.run("insert into salemansale (sid, dat, Sal) values (0, '2024-05-07', 100),"
               "(0, '2024-05-08', 50), (1, '2024-05-09', 70)");
        ws.session().tickIdle();

        QCOMPARE(LoginFlow(ws.session()).logIn("CoUnTeR"), LoginFlow::Result::LoggedIn);
        QCOMPARE(ws.session().idleCount(), 0);
        QCOMPARE(ws.prompter().count(), 0);
        // Total is sid 0's running sum: 100 from the first day plus 50 from the second gives 150.
        QCOMPARE(db.value("select Total from salemansale where dat='2024-05-08'").toDouble(),
                 150.0);
        // The login adds exactly one row for sid 0 on today's date, with Sal 0.
        QSqlQuery today = db.run("select Sal from salemansale where sid=0 and dat='2024-05-09'");
        QVERIFY(today.next());
        QCOMPARE(today.value(0).toDouble(), 0.0);
        QVERIFY(!today.next());

        // A second login on the same day adds no second row.
        QCOMPARE(LoginFlow(ws.session()).logIn("counter"), LoginFlow::Result::LoggedIn);
        // The three inserted rows plus the one added by the first login make 4.
        QCOMPARE(rowsOf(db, "salemansale"), 4);
    }

    // A new installation's password file holds an empty line, so the empty answer logs in and x is
    // refused.
    void emptyPasswordOnANewInstallation() {
        TestWorkstation ws;
        startWorkstation(ws);
        QCOMPARE(LoginFlow(ws.session()).logIn(""), LoginFlow::Result::LoggedIn);
        QCOMPARE(LoginFlow(ws.session()).logIn("x"), LoginFlow::Result::WrongPassword);
    }

    void wrongPasswordChangesNothing() {
        TestWorkstation ws;
        startWorkstation(ws);
        QCOMPARE(LoginPassword(ws.session()).change("", "abc", "abc"), PasswordChange::Changed);
        ws.prompter().clear();
        // Taken before the failed login, so any rewrite of the file by the login would show.
        const QByteArray file = bytesOf(passwordFile(ws));

        QCOMPARE(LoginFlow(ws.session()).logIn("abd"), LoginFlow::Result::WrongPassword);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("PassWord is invalid. Can not Login"));
        QCOMPARE(ws.prompter().last().title, QString("Invalid PassWord"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rowsOf(ws.db(), "salemansale"), 0);
        QCOMPARE(bytesOf(passwordFile(ws)), file);
    }

    void dataFailureIsShownAsError() {
        TestWorkstation ws;
        startWorkstation(ws);
        // With the table gone, the sales step fails even though the empty password is right, so
        // the result is DataFailed rather than WrongPassword.
        ws.db().run("drop table salemansale");
        QCOMPARE(LoginFlow(ws.session()).logIn(""), LoginFlow::Result::DataFailed);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Error"));
        QVERIFY(ws.prompter().last().text.contains("salemansale"));
    }

    // Columns: whether the menu is enabled, the starting entry, the key, whether the key was
    // handled, the entry chosen (0 for none) and the current entry afterwards. Entries run from 1
    // to 9.
    void pictureMenuKeys_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("current");
        QTest::newRow("down") << true << 1 << int(Qt::Key_Down) << true << 0 << 2;
        QTest::newRow("down from 8") << true << 8 << int(Qt::Key_Down) << true << 0 << 9;
        // Down at 9 stays at 9 and Up at 1 stays at 1, so the menu does not wrap.
        QTest::newRow("down from 9") << true << 9 << int(Qt::Key_Down) << true << 0 << 9;
        QTest::newRow("up from 9") << true << 9 << int(Qt::Key_Up) << true << 0 << 8;
        QTest::newRow("up from 1") << true << 1 << int(Qt::Key_Up) << true << 0 << 1;
        QTest::newRow("return") << true << 3 << int(Qt::Key_Return) << true << 3 << 3;
        QTest::newRow("keypad enter") << true << 7 << int(Qt::Key_Enter) << true << 7 << 7;
        // A digit from 1 to 9 moves to that entry and chooses it. A 0 or a letter is not handled
        // and moves nothing.
        QTest::newRow("digit 5") << true << 1 << int(Qt::Key_5) << true << 5 << 5;
        QTest::newRow("digit 1") << true << 4 << int(Qt::Key_1) << true << 1 << 1;
        QTest::newRow("digit 9") << true << 2 << int(Qt::Key_9) << true << 9 << 9;
        QTest::newRow("digit 0") << true << 2 << int(Qt::Key_0) << false << 0 << 2;
        QTest::newRow("letter") << true << 2 << int(Qt::Key_A) << false << 0 << 2;
        // Disabled, as before login, the menu takes no key and keeps its entry.
        QTest::newRow("before login: down") << false << 1 << int(Qt::Key_Down) << false << 0 << 1;
        QTest::newRow("before login: digit") << false << 1 << int(Qt::Key_3) << false << 0 << 1;
        QTest::newRow("before login: enter")
            << false << 1 << int(Qt::Key_Return) << false << 0 << 1;
    }
    void pictureMenuKeys() {
        QFETCH(bool, enabled);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(bool, handled);
        QFETCH(int, chosen);
        QFETCH(int, current);
        PictureMenu menu;
        menu.setEnabled(enabled);
        menu.setCurrent(start);
        const PictureMenu::KeyResult result = menu.press(key);
        QCOMPARE(result.handled, handled);
        QCOMPARE(result.chosen, chosen);
        QCOMPARE(menu.current(), current);
    }

    // Constructing a RunCounter only reads the saved count. save writes the count of the run the
    // counter was made for, so the next reading is one higher.
    void runCounterIsSavedOnlyWhenAsked() {
        TestWorkstation ws;
        const QString machine = ws.session().folders().machine();
        const RunCounter first(machine);
        QCOMPARE(first.count(), 1);
        // With nothing saved, the caption shows 0 in a short form. Once a count is saved, the wide
        // form shows the count itself: 2 here, and 137 for captionFor(137).
        QCOMPARE(first.caption(), QString("Pass Word     ( ...0 )"));
        QCOMPARE(RunCounter(machine).count(), 1); // not saved: the next run counts 1 again
        QVERIFY(first.save());
        const RunCounter second(machine);
        QCOMPARE(second.count(), 2);
        QCOMPARE(second.caption(), QString("Pass Word                         ( ...2 )"));
        QCOMPARE(RunCounter::captionFor(137),
                 QString("Pass Word                         ( ...137 )"));
        QCOMPARE(MachineFolder(machine).firstLine(RunCounter::FileName), QString("1"));
    }

    // The count is the workstation's, kept in its machine folder (under its home with
    // `--home`): a second home on the same computer counts its own runs.
    void runCounterStaysWithItsWorkstation() {
        TestWorkstation first;
        TestWorkstation second;
        QVERIFY(RunCounter(first.session().folders().machine()).save());
        QVERIFY(QFile::exists(first.home() + "/Machine/" + RunCounter::FileName));
        QCOMPARE(savedRuns(first), 1);
        QCOMPARE(savedRuns(second), 0);
    }

    // The rows place the boundary at 18:00:00: that second makes no copy, and the next second
    // does.
    void eveningCopyAfterSixOnly_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("copied");
        QTest::newRow("morning") << QTime(9, 0) << false;
        QTest::newRow("17:59:59") << QTime(17, 59, 59) << false;
        QTest::newRow("18:00:00") << QTime(18, 0, 0) << false;
        QTest::newRow("18:00:01") << QTime(18, 0, 1) << true;
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << true;
    }
    void eveningCopyAfterSixOnly() {
        QFETCH(QTime, time);
        QFETCH(bool, copied);
        TestWorkstation ws;
        startWorkstation(ws);
        ws.db().run("insert into customer (accno, Name) values (1, 'A'), (2, 'B')");
        ws.clock().set(QDateTime(QDate(2024, 5, 9), time));
        const RunCounter counter(ws.session().folders().machine());
        // Leaving by keyboard is the way that makes the evening copy, as exitWays checks.
        ProgramExit(ws.session(), counter).prepare(ProgramExit::Way::Keyboard);

        const EveningCopy copy(ws.session());
        QCOMPARE(copy.folder(), ws.home() + "/Backups/Evening");
        QCOMPARE(QFile::exists(copy.copyPath()), copied);
        QCOMPARE(ws.prompter().count(), 0);
        if (!copied)
            return;
        QCOMPARE(copiedRows(copy.copyPath()), (QList<int>{2, rowsOf(ws.db(), "info")}));
        // Group and other read and write on the file, and those plus execute on the folder, must
        // all be off.
        const QFile::Permissions others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(copy.copyPath()) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(copy.folder()) & (others | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
    }

    // The newest copy takes the copy's name; the one before is kept beside it under its date,
    // each with the mark of its check, nothing else left over.
    void eveningCopyReplacesTheLastOne() {
        TestWorkstation ws;
        startWorkstation(ws);
        // copy() is called directly with no clock set, so the hour plays no part here.
        const EveningCopy copy(ws.session());
        QVERIFY(copy.copy().copied);
        ws.db().run("insert into customer (accno, Name) values (1, 'A')");
        QVERIFY(copy.copy().copied);
        QCOMPARE(copiedRows(copy.copyPath()).value(0), 1);
        const QString name = QFileInfo(copy.copyPath()).fileName();
        const QStringList files = QDir(copy.folder()).entryList(QDir::Files, QDir::Name);
        // The four files are the newest copy, its .verified mark, the previous copy renamed with a
        // dated suffix, and that copy's mark.
        QCOMPARE(files.size(), 4);
        QVERIFY(files.contains(name) && files.contains(name + ".verified"));
        // The previous copy's name is the copy's base name, a dash, digits and dashes, then .db.
        const QStringList older = files.filter(QRegularExpression(
            "^" + QRegularExpression::escape(QFileInfo(name).completeBaseName()) +
            "-[0-9-]+\\.db$"));
        QCOMPARE(older.size(), 1);
        QVERIFY(files.contains(older.constFirst() + ".verified"));
        // The previous copy was made before the customer was added, so it holds none.
        QCOMPARE(copiedRows(copy.folder() + "/" + older.constFirst()).value(0), 0);
    }

    // A copy that fails says which copy and why, and leaves the last one as it was.
    void failedCopyNamesTheCopy() {
        TestWorkstation ws;
        startWorkstation(ws);
        const EveningCopy copy(ws.session());
        // Statement failure is switched on for this one copy call and set back to 0 straight after
        // it.
        ws.session().failStatementAfter(1);
        const EveningCopy::Result result = copy.copy();
        ws.session().failStatementAfter(0);
        QVERIFY(!result.copied);
        // The error opens with the copy's path and goes on with the reason; QVERIFY2 prints the
        // whole text on a mismatch.
        QVERIFY2(result.error.startsWith(
                     QString("The copy '%1' could not be made: ").arg(copy.copyPath())),
                 qPrintable(result.error));
        QVERIFY(!QFile::exists(copy.copyPath()));
        // Neither a partial file nor a .verified mark is left behind.
        QCOMPARE(QDir(copy.folder()).entryList(QDir::Files), QStringList());
    }

    void oldDataIsNotCopiedOverTheEveningCopy() {
        TestWorkstation ws;
        startWorkstation(ws);
        // 20:00 is past six, so old data mode alone keeps the copy from being made.
        ws.clock().set(QDateTime(QDate(2024, 5, 9), QTime(20, 0)));
        ws.session().setOldDataMode(true);
        QVERIFY(!EveningCopy(ws.session()).runIfEvening().copied);
        QVERIFY(!QFile::exists(EveningCopy(ws.session()).copyPath()));
    }

    // Keyboard: the evening copy only. Click: the run counter and the year report, no copy.
    void exitWays_data() {
        QTest::addColumn<ProgramExit::Way>("way");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("savedCount");
        QTest::addColumn<int>("yearRows");
        // Leaving by keyboard at 19:30 makes a copy but saves no run and writes no YearRep row; a
        // click does the reverse.
        QTest::newRow("keyboard") << ProgramExit::Way::Keyboard << true << 0 << 0;
        QTest::newRow("click") << ProgramExit::Way::Click << false << 1 << 1;
    }
    void exitWays() {
        QFETCH(ProgramExit::Way, way);
        QFETCH(bool, copied);
        QFETCH(int, savedCount);
        QFETCH(int, yearRows);
        TestWorkstation ws;
        startWorkstation(ws);
        ws.clock().set(QDateTime(QDate(2024, 5, 9), QTime(19, 30)));
        const RunCounter counter(ws.session().folders().machine());
        ProgramExit(ws.session(), counter).prepare(way);
        QCOMPARE(QFile::exists(EveningCopy(ws.session()).copyPath()), copied);
        // A click saves the run, which the next reading shows as 2 and savedRuns turns into 1.
        QCOMPARE(savedRuns(ws), savedCount);
        QCOMPARE(rowsOf(ws.db(), "YearRep"), yearRows);
    }

    // The heading is row 1 in capitals, or Company Name when the row is empty. The picture path is
    // returned once its file exists. Old data mode refuses a picture change with a prompt.
    void headingAndPicture() {
        TestWorkstation ws;
        startWorkstation(ws);
        SettingsStore settings(ws.db());
        const PasswordWindowLook look(ws.session());
        settings.write(1, "Medi Store");
        QCOMPARE(look.heading(), QString("MEDI STORE"));
        settings.write(1, "");
        QCOMPARE(look.heading(), QString("Company Name"));

        QCOMPARE(look.picturePath(), QString()); // the defaults row holds "0"
        const QString picture = ws.home() + "/shop.png";
        // setPicture stores the path even though no file exists there yet.
        QVERIFY(look.setPicture(picture));
        QCOMPARE(look.picturePath(), QString()); // no such file yet
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(look.picturePath(), picture);

        ws.session().setOldDataMode(true);
        QVERIFY(!look.mayChangePicture());
        QCOMPARE(ws.prompter().last().title, QString("Old Data"));
        QCOMPARE(ws.prompter().last().text,
                 QString("You are working in an old Data. You can not make chandges to it"));
    }
};

// Runs the tests with a QCoreApplication, since none of them shows a widget.
QTEST_GUILESS_MAIN(LoginTest)
#include "tst_login.moc"
