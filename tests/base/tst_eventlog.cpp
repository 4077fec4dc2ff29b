// The log file: whole lines appended with their line breaks folded, a bound that keeps one
// older file, and counters (processes) writing side by side.
#include "base/EventLog.h"
#include "base/FakeClock.h"
#include "base/HomeFolders.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A child of this test program that writes lines as another counter would.
constexpr const char* WriterFolder = "SHOPDESK_TEST_LOG_WRITER";
// Each writer process appends this many lines, so with room for all the side-by-side test expects
// 2 × 300 = 600 lines and a last line numbered 299.
constexpr int WriterLines = 300;

// The file's lines, read as UTF-8 and split at each '\n'. A file that cannot be opened, such as an
// older file never made, gives no lines.
QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split('\n');
    // Only the empty piece after the final line break is dropped, so "a\nb\n" gives two lines, not
    // three; an empty line in the middle stays and then fails the whole-line pattern.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// A whole line: an ISO date and time with seconds and a zone (Z or an offset), a non-empty
// workstation name, one of the seven kind words and a text, parted by single tabs. A line torn by
// two writers, or a text holding a tab, fails it.
const QRegularExpression& wholeLine() {
    static const QRegularExpression pattern(
        "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)\\t[^\\t]+\\t"
        "(failure|session|closing|restore|copy|import|change)\\t[^\\t]*$");
    return pattern;
}

// The child's side: it takes the folder, limit and workstation name its parent put in its
// environment and appends WriterLines copy lines, each naming its number and workstation so the
// parent can check their order.
int writeAsAnotherCounter() {
    const QString folder = qEnvironmentVariable(WriterFolder);
    const qint64 limit = qEnvironmentVariable("SHOPDESK_TEST_LOG_LIMIT").toLongLong();
    const QString name = qEnvironmentVariable("SHOPDESK_TEST_LOG_NAME");
    EventLog log(folder, name, limit);
    for (int i = 0; i < WriterLines; ++i)
        log.copy(QString("line %1 of %2, long enough to fill the log in a few hundred lines")
                     .arg(i)
                     .arg(name));
    return 0;
}

// Starts this same program again with the three variables set, and main then runs the writer
// instead of the tests. The start is not waited for, so two writers started back to back run at
// once; the caller owns the process and waits for its end.
QProcess* startWriter(const QString& folder, const QString& name, qint64 limit) {
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(WriterFolder, folder);
    environment.insert("SHOPDESK_TEST_LOG_LIMIT", QString::number(limit));
    environment.insert("SHOPDESK_TEST_LOG_NAME", name);
    process->setProcessEnvironment(environment);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

} // namespace

class EventLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a kind, the text written, and the fields after the workstation as they must
    // read: a run of line breaks folds to one " / ", a tab to a space, and spaces and breaks at
    // the ends are trimmed ("  a\tb \n" reads "a b").
    void lineHoldsTimeWorkstationKindAndFoldedText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("failure") << int(EventLog::Kind::Failure)
                                 << "Not Done: the disk is full (/home/shop/Data/Voz.db)."
                                 << "failure\tNot Done: the disk is full (/home/shop/Data/Voz.db).";
        QTest::newRow("line breaks") << int(EventLog::Kind::Closing)
                                     << "The closing failed.\nThe archive 'x' is kept.\r\n\r\n"
                                        "Try again."
                                     << "closing\tThe closing failed. / The archive 'x' is kept. / "
                                        "Try again.";
        QTest::newRow("tabs and ends") << int(EventLog::Kind::Restore) << "  a\tb \n"
                                       << "restore\ta b";
        QTest::newRow("session") << int(EventLog::Kind::Session) << "started"
                                 << "session\tstarted";
        QTest::newRow("copy") << int(EventLog::Kind::Copy) << "made"
                              << "copy\tmade";
        QTest::newRow("import") << int(EventLog::Kind::Import) << "3 tables"
                                << "import\t3 tables";
        QTest::newRow("change") << int(EventLog::Kind::Change) << "stock 3 rows changed"
                                << "change\tstock 3 rows changed";
    }
    // Two writes, so the test sees the second line appended after the first rather than replacing
    // it.
    void lineHoldsTimeWorkstationKindAndFoldedText() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QTemporaryDir dir;
        EventLog log(dir.path() + "/Logs", "COUNTER 2");
        // One second of slack on each side: the line holds whole seconds, so a write at 10:00:00.9
        // reads back as 10:00:00.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        log.write(EventLog::Kind(kind), "first");
        log.write(EventLog::Kind(kind), text);

        const QStringList lines = linesOf(dir.path() + "/Logs/shopdesk.log");
        QCOMPARE(lines.size(), 2);
        for (const QString& line : lines)
            QVERIFY2(wholeLine().match(line).hasMatch(), qPrintable(line));
        const QStringList fields = lines[1].split('\t');
        QCOMPARE(fields[1], QString("COUNTER 2"));
        // The fields from the kind on are joined back with tabs, so a tab the fold left in the
        // text makes this comparison fail.
        QCOMPARE(fields.mid(2).join('\t'), written);
        const QDateTime at = QDateTime::fromString(fields[0], Qt::ISODate);
        QVERIFY(at.isValid());
        QVERIFY(at >= before && at <= QDateTime::currentDateTime().addSecs(1));
    }

    // Only its owner reads the log: it names the shop's files and customers' failures.
    void fileIsTheOwnersOnly() {
        QTemporaryDir dir;
        EventLog log(dir.path(), "COUNTER-1");
        log.failure("x");
        // Any group or other read or write bit fails the test; the owner's own bits are not
        // checked.
        QCOMPARE(QFileInfo(log.path()).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    // A session without a log set writes nowhere, and its prompter only shows.
    void sessionWithoutLogIsQuiet() {
        QTemporaryDir dir;
        FakeClock clock;
        ScriptedPrompter prompter;
        // The session is given no log, so nothing may make the logs folder, while the prompter
        // still counts the message it showed.
        Session session("COUNTER-1", HomeFolders::resolve(dir.path()), clock, prompter);
        session.log().failure("nowhere");
        session.prompter().inform("The disk is full.", "Not Done", Prompter::Icon::Critical);
        QCOMPARE(prompter.count(), 1);
        QVERIFY(!QFileInfo::exists(session.folders().logs()));
        QVERIFY(session.log().path().isEmpty());
    }

    // Through the session's prompter, a message with the Critical or Warning icon is logged
    // once with its title; the others are only shown.
    void prompterLogsFailuresOnly_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("logged");
        QTest::newRow("critical") << int(Prompter::Icon::Critical) << true;
        QTest::newRow("warning") << int(Prompter::Icon::Warning) << true;
        QTest::newRow("information") << int(Prompter::Icon::Information) << false;
        QTest::newRow("question") << int(Prompter::Icon::Question) << false;
        QTest::newRow("none") << int(Prompter::Icon::None) << false;
    }
    void prompterLogsFailuresOnly() {
        QFETCH(int, icon);
        QFETCH(bool, logged);
        QTemporaryDir dir;
        FakeClock clock;
        ScriptedPrompter prompter;
        Session session("COUNTER-1", HomeFolders::resolve(dir.path()), clock, prompter);
        EventLog log(session.folders().logs(), session.workstationName());
        // With the log set, the session's prompter may log; set back to nullptr below, the same
        // message must add no line.
        session.setLog(&log);
        session.prompter().message("The invoice was not saved:\nthe disk is full.", "Save",
                                   Prompter::Icon(icon), Prompter::Buttons::Ok);
        QCOMPARE(prompter.count(), 1);
        QCOMPARE(prompter.last().text, QString("The invoice was not saved:\nthe disk is full."));
        const QStringList lines = linesOf(log.path());
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (logged)
            QVERIFY(lines[0].endsWith(
                "\tCOUNTER-1\tfailure\tSave: The invoice was not saved: / the disk is full."));
        session.setLog(nullptr);
        session.prompter().message("Again.", "Save", Prompter::Icon(icon), Prompter::Buttons::Ok);
        QCOMPARE(linesOf(log.path()).size(), logged ? 1 : 0);
    }

    // Past its limit the log becomes the older file and a new one starts: never more than the
    // limit in either, one older file only, and no line lost between the two.
    void boundKeepsOneOlderFile() {
        QTemporaryDir dir;
        constexpr qint64 Limit = 2000;
        // The 200 lines, some 50 bytes each, overrun 2000 bytes several times, so the log rotates
        // more than once and every rotation must replace the one older file.
        EventLog log(dir.path(), "COUNTER-1", Limit);
        for (int i = 0; i < 200; ++i) {
            // Numbers padded to three digits, "copy 007", so line.right(3) reads every line's
            // number.
            log.copy(QString("copy %1").arg(i, 3, 10, QChar('0')));
            QVERIFY(QFileInfo(log.path()).size() <= Limit);
        }
        QVERIFY(QFileInfo(log.olderPath()).size() <= Limit);
        // More than half the limit: the older file was filled before it rotated, not cut early.
        QVERIFY(QFileInfo(log.olderPath()).size() > Limit / 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList({"shopdesk.log", "shopdesk.log.1"}));
        const QStringList older = linesOf(log.olderPath());
        const QStringList current = linesOf(log.path());
        QVERIFY(current.constLast().endsWith("copy 199"));
        const auto numberOf = [](const QString& line) { return line.right(3).toInt(); };
        // The current file starts just after the older one ends, and the older file's numbers run
        // without a gap: 23 lines from 150 must end at 172, with the current file starting at 173.
        QCOMPARE(numberOf(older.constLast()) + 1, numberOf(current.constFirst()));
        QCOMPARE(numberOf(older.constFirst()) + older.size() - 1, numberOf(older.constLast()));
    }

    // Two counters of one home, two processes, write side by side: every line whole, none lost
    // while the log has room; with rotations between them too, the bound holds.
    void twoCountersWriteSideBySide_data() {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("room for all") << qint64(EventLog::DefaultLimit);
        QTest::newRow("rotating") << qint64(8000);
    }
    void twoCountersWriteSideBySide() {
        QFETCH(qint64, limit);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/Logs";
        // Both writers run at once; the test waits up to a minute for each and needs a zero exit
        // code from both.
        std::unique_ptr<QProcess> first(startWriter(folder, "COUNTER-1", limit));
        std::unique_ptr<QProcess> second(startWriter(folder, "COUNTER-2", limit));
        for (QProcess* writer : {first.get(), second.get()}) {
            QVERIFY(writer->waitForFinished(60000));
            QCOMPARE(writer->exitCode(), 0);
        }
        // Made only to read the two paths; nothing is written through it.
        const EventLog log(folder, "-", limit);
        // Older lines first, then the current ones, so the list reads in the order written.
        const QStringList lines = linesOf(log.olderPath()) + linesOf(log.path());
        for (const QString& line : lines)
            QVERIFY2(wholeLine().match(line).hasMatch(), qPrintable(line));
        // Two counters at the limit at once may each add their line.
        constexpr qint64 LineSlack = 200;
        QVERIFY(QFileInfo(log.path()).size() <= limit + LineSlack);
        QVERIFY(QFileInfo(log.olderPath()).size() <= limit + LineSlack);
        // Each counter's lines come in the order written, none twice; the newest is a last one.
        static const QRegularExpression numbered("\tline (\\d+) of (COUNTER-\\d),");
        QHash<QString, int> previous;
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = numbered.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const int number = match.captured(1).toInt();
            QVERIFY(number > previous.value(match.captured(2), -1));
            previous.insert(match.captured(2), number);
        }
        // The newest line must be some counter's last line, 299: no tail was lost.
        QVERIFY(lines.constLast().contains(QString("line %1 of").arg(WriterLines - 1)));
        if (limit == EventLog::DefaultLimit) {
            // The default limit leaves room for all 600 lines in one file, so no rotation happens
            // and no older file exists.
            QCOMPARE(lines.size(), 2 * WriterLines);
            QVERIFY(!QFileInfo::exists(log.olderPath()));
        } else {
            // Rotated once full, never twice over: the older file is a full one.
            QVERIFY(QFileInfo(log.olderPath()).size() > limit - LineSlack);
        }
    }
};

int main(int argc, char* argv[]) {
    // main is written out rather than generated, so a child started with the writer variable
    // writes its lines and exits before any application object or test runs.
    if (qEnvironmentVariableIsSet(WriterFolder))
        return writeAsAnotherCounter();
    QCoreApplication app(argc, argv);
    EventLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventlog.moc"
