// Every failure the program says, however it says it, leaves one line in the home's log,
// naming the file and the cause; and --verbose prints the log as it is written.
#include "ProgramRun.h"
#include "RefusedWrites.h"
#include "TestWorkstation.h"

#include "accounts/CashTransactions.h"
#include "accounts/PeriodClosing.h"
#include "app/ManualDataCopy.h"
#include "base/EventLog.h"
#include "base/NoProgress.h"
#include "commands/DataFileStartup.h"
#include "data/DataFile.h"
#include "data/TimerTick.h"
#include "data/VerifiedCopy.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/DayStartWork.h"
#include "security/EveningCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A parsed log line. The first of the four tab-separated fields is not kept.
struct LogLine {
    QString workstation;
    QString kind;
    QString text;
};

// Reads the log file at path into LogLines. If the file cannot be opened, the list comes back
// empty, so a log never written reads as no lines at all.
QList<LogLine> logLines(const QString& path) {
    QList<LogLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList fields = line.split('\t');
        // Any line without exactly four fields is skipped, including the empty piece after the
        // final newline.
        if (fields.size() == 4)
            lines.append({fields[1], fields[2], fields[3]});
    }
    return lines;
}

// Keeps the lines of one kind, in the order they were written.
QList<LogLine> ofKind(const QList<LogLine>& lines, const QString& kind) {
    QList<LogLine> found;
    for (const LogLine& line : lines)
        if (line.kind == kind)
            found.append(line);
    return found;
}

// A workstation whose session writes the home's log, as the program's does.
struct LoggedWorkstation {
    // ws is declared before log, so it is built first and its session can supply the log's folder
    // and workstation name.
    TestWorkstation ws;
    EventLog log{ws.session().folders().logs(), ws.session().workstationName()};
    LoggedWorkstation() { ws.session().setLog(&log); }
    // Detaches the log in the destructor body, before the log member is destroyed. Otherwise the
    // session would keep a pointer to a log that no longer exists.
    ~LoggedWorkstation() { ws.session().setLog(nullptr); }
    QList<LogLine> lines() const { return logLines(log.path()); }
    QList<LogLine> failures() const { return ofKind(lines(), "failure"); }
};

// Where the program keeps its log under the folder given by --home.
QString homeLog(const QString& home) {
    return home + "/Logs/shopdesk.log";
}

} // namespace

class FailureLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A posting the file refuses halfway: said once, logged once with the file and the cause.
    void refusedPostingLeavesOneLine() {
        LoggedWorkstation station;
        TestWorkstation& ws = station.ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 7), QTime(10, 0)));
        // Inserts into CashinHand now fail with "disk quota reached", so the correction fails
        // partway through.
        refuseWrites(ws.db(), "no_cash", "insert", "CashinHand", "disk quota reached");
        QVERIFY(!CashTransactions(ws.session()).saveCorrection("500"));

        QCOMPARE(ws.prompter().count(), 1);
        const QList<LogLine> lines = station.lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].kind, QString("failure"));
        QCOMPARE(lines[0].workstation, QString("COUNTER-1"));
        // The logged text is the prompt's title and text joined by ": ". The log holds exactly
        // what the keeper was shown.
        QCOMPARE(lines[0].text, ws.prompter().last().title + ": " + ws.prompter().last().text);
        // The line must also name the data file and carry the database's own message.
        QVERIFY(lines[0].text.contains(ws.db().where()));
        QVERIFY(lines[0].text.contains("disk quota reached"));
    }

    // A timer's tick that keeps failing is logged once, as it is said once, whether the
    // prompter or the status bar says it; failing again after a good tick is a new line.
    void failingTickLeavesOneLinePerFailure_data() {
        QTest::addColumn<bool>("statusBar");
        QTest::newRow("said by the prompter") << false;
        QTest::newRow("said on the status bar") << true;
    }
    void failingTickLeavesOneLinePerFailure() {
        QFETCH(bool, statusBar);
        LoggedWorkstation station;
        TestWorkstation& ws = station.ws;
        ws.createShop();
        refuseWrites(ws.db(), "no_log", "insert", "NWLog", "disk quota reached");
        QStringList shown;
        // An empty Say is left for the prompter case, and failures then go to the prompter. The
        // later counts check that only one of the two ever speaks.
        TimerTick::Say say;
        if (statusBar)
            say = [&shown](const QString& text) { shown << text; };
        TimerTick tick(ws.session(), "The unsaved invoice was not kept", say);
        bool refuse = true;
        const auto work = [&] {
            if (refuse)
                ws.db().run("insert into NWLog (invno, compN) values (1, 'x')");
        };
        // Three failing ticks in a row still make one failure line.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!tick.run(work));
        QCOMPARE(station.failures().size(), 1);
        // A good tick ends the run of failures, so the next failing tick counts as new. That gives
        // two lines in all.
        refuse = false;
        QVERIFY(tick.run(work));
        refuse = true;
        QVERIFY(!tick.run(work));

        const QList<LogLine> lines = station.lines();
        QCOMPARE(lines.size(), 2);
        // The status bar got both messages, or else the prompter did. The other one got none.
        QCOMPARE(shown.size(), statusBar ? 2 : 0);
        QCOMPARE(ws.prompter().count(), statusBar ? 0 : 2);
        for (const LogLine& line : lines) {
            QCOMPARE(line.kind, QString("failure"));
            QVERIFY(line.text.contains("The unsaved invoice was not kept: "));
            QVERIFY(line.text.contains("disk quota reached"));
            QVERIFY(line.text.contains(ws.db().where()));
        }
    }

    // A data file whose header is gone: the damage and the failed repair, one line each.
    void damagedFileAtStartUpIsLogged() {
        if (TestWorkstation::onServer())
            QSKIP("A server's shop has no file to damage.");
        LoggedWorkstation station;
        TestWorkstation& ws = station.ws;
        QVERIFY(DataFileStartup(ws.session()).connect());
        const QString path = ws.session().folders().defaultDataFile();
        DataFile::close(ws.session());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // ReadWrite does not truncate the file. Only its first 100 bytes, the header, are
            // overwritten, and the rest of the file stays as it was.
            file.write(QByteArray(100, 'x'));
        }
        QVERIFY(!DataFileStartup(ws.session()).connect());

        const QList<LogLine> lines = station.lines();
        // Every prompt shown leaves one line. Here that is the damage, then the failed repair.
        QCOMPARE(lines.size(), ws.prompter().count());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].text,
                 QString("Data Validation: The data file '%1' can not be opened: it is damaged.")
                     .arg(path));
        QVERIFY(lines[1].text.startsWith("Data Validation: The data file could not be repaired"));
        QVERIFY(lines[1].text.contains(path));
    }

    // A closing made leaves its archive and itself in the log; one that fails leaves nothing
    // of its own, since the window says it (and so logs it).
    void closingIsLogged() {
        LoggedWorkstation station;
        TestWorkstation& ws = station.ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 31), QTime(18, 30)));
        // This invoice's date starts the period and the clock ends it. From 2024-05-02 to
        // 2024-05-31 is the 29 days the closing line reports.
        ws.db().run("insert into invpar (invno, dat, Accno) values (1, '2024-05-02', 5)");
        // YearRep refuses inserts, so the first closing fails.
        refuseWrites(ws.db(), "no_year", "insert", "YearRep", "disk quota reached");
        NoProgress progress;
        const PeriodClosing::Outcome failed =
            PeriodClosing(ws.session()).close({false, 0, 0}, progress);
        QVERIFY(!failed.ok());
        // The failed closing leaves neither a closing line nor a failure line of its own. Saying
        // it, and logging it, falls to the window.
        QCOMPARE(ofKind(station.lines(), "closing").size(), 0);
        QCOMPARE(station.failures().size(), 0);

        // On a server, dropping the trigger names its table as well.
        ws.db().run(TestWorkstation::onServer() ? "drop trigger no_year on YearRep"
                                                : "drop trigger no_year");
        const PeriodClosing::Outcome made =
            PeriodClosing(ws.session()).close({false, 0, 0}, progress);
        QVERIFY2(made.ok(), qPrintable(made.message));
        const QList<LogLine> closings = ofKind(station.lines(), "closing");
        QCOMPARE(closings.size(), 1);
        QCOMPARE(closings[0].text, QString("Closing 1 made: the period from 2024-05-02 to "
                                           "2024-05-31 (29 days) is closed; its archive is '%1'.")
                                       .arg(made.archive));
        const QList<LogLine> copies = ofKind(station.lines(), "copy");
        // Both closings made an archive copy, so the successful closing's copy line is the second
        // one.
        QCOMPARE(copies.size(), 2); // the failed closing's archive was made too, then removed
        QCOMPARE(copies[1].text, QString("The copy of the data before the closing was made and "
                                         "checked: '%1'.")
                                     .arg(made.archive));
    }

    // The day's, the evening's and the manual copy each leave a line naming the copy.
    void copiesAreLogged() {
        LoggedWorkstation station;
        TestWorkstation& ws = station.ws;
        ws.createShop();
        // Evening time on the clock, before the evening copy is asked for.
        ws.clock().set(QDateTime(QDate(2024, 5, 7), QTime(19, 0)));

        const EveningCopy evening(ws.session());
        QVERIFY(evening.copy().copied);
        {
            DayStartBackground daily(ws.session(), DayStartWork(ws.session()));
            // The day-start work runs in the background. The test waits up to 30 seconds for it,
            // and the block ends it before the manual copy starts.
            QTRY_VERIFY_WITH_TIMEOUT(daily.done(), 30000);
        }
        QObject parent;
        ManualDataCopy(ws.session()).start(&parent);
        // The manual copy reports completion through a prompt, so that prompt is the signal it has
        // finished.
        QTRY_COMPARE_WITH_TIMEOUT(ws.prompter().count(), 1, 30000);
        QCOMPARE(ws.prompter().last().text, ManualDataCopy::completedText());

        const QList<LogLine> lines = station.lines();
        // The lines follow the order the copies were made: evening, day, then manual.
        QCOMPARE(lines.size(), 3);
        for (const LogLine& line : lines)
            QCOMPARE(line.kind, QString("copy"));
        QCOMPARE(lines[0].text,
                 "The evening copy of the data was made: '" + evening.copyPath() + "'.");
        QCOMPARE(lines[1].text, "The day's copy of the data was made: '" +
                                    DayStartWork(ws.session()).dailyCopyFolder() + "/Voz.db'.");
        QCOMPARE(lines[2].text, "The manual copy of the data was made: '" +
                                    ManualDataCopy(ws.session()).copyPath() + "'.");
        // Each copy named in the log must exist on disk.
        for (const QString& path : {evening.copyPath(), ManualDataCopy(ws.session()).copyPath()})
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    }

    // The program itself: its sessions start and end in the log, a refused restore is one
    // failure line naming the copy and the cause, a restore made is a restore line; with
    // --verbose each line is also printed, as written.
    void programLogsAndVerbosePrints() {
        if (TestWorkstation::onServer())
            QSKIP("The program's own runs here use a data file.");
        QTemporaryDir dir;
        // A fresh home gets two session lines, one when init starts and one when it ends.
        QCOMPARE(ProgramRun::of({"init", "--home", dir.path()}).code, 0);
        QList<LogLine> lines = logLines(homeLog(dir.path()));
        QCOMPARE(lines.size(), 2);
        const QString data = dir.path() + "/Data/Voz.db";
        QCOMPARE(lines[0].kind, QString("session"));
        QVERIFY(lines[0].text.contains("init started on '" + data + "'."));
        QCOMPARE(lines[1].text, QString("ShopDesk init ended with exit code 0."));

        // The test places a file here, and the failure line names it, so restore 1 picks this
        // copy.
        const QString copy = dir.path() + "/Backups/Manual/Voz.db";
        QVERIFY(QDir().mkpath(dir.path() + "/Backups/Manual"));
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A database file's first bytes, and nothing that reads after them.
            file.write(QByteArray("SQLite format 3", 16) + QByteArray(4080, 'x'));
        }
        const ProgramRun refused =
            ProgramRun::of({"restore", "1", "--home", dir.path(), "--verbose"});
        // The refused restore exits with code 1 and adds one failure line to the two session
        // lines.
        QCOMPARE(refused.code, 1);
        lines = logLines(homeLog(dir.path()));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[2].kind, QString("failure"));
        QVERIFY(lines[2].text.startsWith("Restore: The copy '" + copy + "' can not be used: "));
        QVERIFY(lines[2].text.contains("damaged"));
        QVERIFY(lines[2].text.endsWith("Nothing was changed."));
        QFile logFile(homeLog(dir.path()));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        // With --verbose, the raw third line, with all its fields, must appear unchanged among the
        // lines on standard error.
        const QString written = QString::fromUtf8(logFile.readAll()).split('\n').at(2);
        QVERIFY2(refused.err.split('\n').contains(written), qPrintable(refused.err));

        QVERIFY(QFile::remove(copy));
        // A good copy is made by copying the data file to .part and promoting it. Promotion
        // returning an empty string means it succeeded.
        QVERIFY(QFile::copy(data, copy + ".part"));
        QCOMPARE(VerifiedCopy::promote(copy + ".part", copy, QDateTime::currentDateTime()),
                 QString());
        const ProgramRun restored = ProgramRun::of({"restore", "1", "--home", dir.path()});
        QCOMPARE(restored.code, 0);
        // Without --verbose, the restore line must not be echoed to standard error.
        QVERIFY2(!restored.err.contains("\trestore\t"), qPrintable(restored.err));
        lines = logLines(homeLog(dir.path()));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3].kind, QString("restore"));
        // The restore line names both the data file and the copy it was replaced by.
        QVERIFY(lines[3].text.startsWith("The data file '" + data + "' is now the copy '" + copy));

        // The option is listed in the program's help.
        QVERIFY(ProgramRun::of({"--help"}).out.contains("--verbose"));
    }
};

QTEST_GUILESS_MAIN(FailureLogTest)
#include "tst_failurelog.moc"
