// Where a workstation's raw text goes: the stored choice, a device file, a CUPS queue.
#include "base/FakeClock.h"
#include "base/HomeFolders.h"
#include "base/ProcessRunner.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "printing/CupsQueuePort.h"
#include "printing/DeviceFilePort.h"
#include "printing/PrinterPortSetting.h"
#include "printing/PrinterPorts.h"
#include "printing/SpoolFilePort.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what would be run and answers with a given exit code.
class RecordingRunner final : public ProcessRunner {
public:
    // Appends the program, arguments and stdin bytes to three parallel lists, then answers with
    // started set and the current exitCode and errorText. No process is launched, so a test reads
    // back exactly what a port asked for.
    Result run(const QString& program, const QStringList& arguments,
               const QByteArray& input) override {
        programs << program;
        argumentLists << arguments;
        inputs << input;
        Result result;
        result.started = true;
        result.exitCode = exitCode;
        result.errorText = errorText;
        return result;
    }
    // Read on every call, so a test can change them between two prints to turn a success into a
    // failure.
    int exitCode = 0;
    QString errorText;
    QStringList programs;
    QList<QStringList> argumentLists;
    QList<QByteArray> inputs;
};

// Keeps only the group and other read/write bits of a file's permissions, so an empty result means
// only the owner can read or write it.
QFile::Permissions openToOthers(const QString& path) {
    return QFile::permissions(path) &
           (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
}

} // namespace

class PrinterPortsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The port must run "lp -d <queue> -o raw" and pass the printout unchanged as stdin, control
    // byte and CRLF included.
    void cupsQueueGetsTheBytesRaw() {
        RecordingRunner runner;
        CupsQueuePort port("Epson_FX", &runner);
        QVERIFY(port.print("\x0fINVOICE\r\n"));
        QCOMPARE(runner.programs, QStringList{"lp"});
        QCOMPARE(runner.argumentLists.first(), (QStringList{"-d", "Epson_FX", "-o", "raw"}));
        QCOMPARE(runner.inputs.first(), QByteArray("\x0fINVOICE\r\n"));

        // A nonzero exit from lp makes print return false, and error() carries the runner's error
        // text.
        runner.exitCode = 1;
        runner.errorText = "lp: The printer or class does not exist.";
        QVERIFY(!port.print("x"));
        QVERIFY(port.error().contains("does not exist"));
    }

    // Each row is a queue name that validQueueName must reject: empty, option-like, containing a
    // blank, slash, apostrophe or hash, or 128 characters long.
    void queueNamesThatAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("option") << "-o";
        QTest::newRow("blank") << "Front Desk";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("apostrophe") << "O'Neil";
        QTest::newRow("hash") << "lp#1";
        QTest::newRow("too long") << QString(128, 'a');
    }
    // A rejected name must also stop print before the runner is reached, so no program is
    // recorded.
    void queueNamesThatAreRefused() {
        QFETCH(QString, name);
        QVERIFY(!PrinterPortSetting::validQueueName(name));
        RecordingRunner runner;
        CupsQueuePort port(name, &runner);
        QVERIFY(!port.print("x"));
        QVERIFY(runner.programs.isEmpty());
    }

    // The setting is stored under the machine folder; with nothing saved it loads as SpoolFile,
    // and the saved file has no group or other bits.
    void settingKeptPerWorkstation() {
        QTemporaryDir dir;
        const QString machine = dir.filePath("machine");
        QCOMPARE(PrinterPortSetting::load(machine).kind, PrinterPortSetting::Kind::SpoolFile);
        PrinterPortSetting cups;
        cups.kind = PrinterPortSetting::Kind::CupsQueue;
        cups.target = "Epson_FX";
        QVERIFY(cups.save(machine));
        const PrinterPortSetting loaded = PrinterPortSetting::load(machine);
        QCOMPARE(loaded.kind, PrinterPortSetting::Kind::CupsQueue);
        QCOMPARE(loaded.target, QString("Epson_FX"));
        QCOMPARE(openToOthers(PrinterPortSetting::filePath(machine)), QFile::Permissions());

        // A DeviceFile setting with the bare target "lp0" reports a problem, and save refuses it.
        PrinterPortSetting bad;
        bad.kind = PrinterPortSetting::Kind::DeviceFile;
        bad.target = "lp0";
        QVERIFY(!bad.problem().isEmpty());
        QVERIFY(!bad.save(machine));
        // A hand-edited file naming nothing usable falls back to the spool.
        QFile file(PrinterPortSetting::filePath(machine));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A queue name containing a blank fails validQueueName, so load ignores the file and falls
        // back to SpoolFile.
        file.write("[Printer]\nport=cups\ntarget=Front Desk\n");
        file.close();
        QCOMPARE(PrinterPortSetting::load(machine).kind, PrinterPortSetting::Kind::SpoolFile);
    }

    // A printout is the counter user's alone, "latest.txt" too when an older one was not.
    void printoutsAreTheOwnersOnly() {
        QTemporaryDir dir;
        const QString spool = dir.filePath("Spool");
        SpoolFilePort port(spool);
        QVERIFY(port.print("first\r\n"));
        // Widening latest.txt to group and others before the second print checks that printing
        // narrows it back, rather than relying on how the file was first created.
        QVERIFY(QFile::setPermissions(port.latestPath(), QFile::permissions(port.latestPath()) |
                                                             QFile::ReadOther | QFile::ReadGroup));
        QVERIFY(port.print("second\r\n"));
        // lastFile is the newly written printout and latestPath its "latest.txt" copy; both must
        // be owner-only yet still owner-readable.
        for (const QString& path : {port.lastFile(), port.latestPath()}) {
            QCOMPARE(openToOthers(path), QFile::Permissions());
            QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
        }
        QFile latest(port.latestPath());
        QVERIFY(latest.open(QIODevice::ReadOnly));
        QCOMPARE(latest.readAll(), QByteArray("second\r\n"));
    }

    // With no saved setting, forSession must give a SpoolFilePort that writes latest.txt in the
    // session's spool folder.
    void sessionPrintsWhereItsSettingSays() {
        QTemporaryDir dir;
        FakeClock clock;
        ScriptedPrompter prompter;
        Session session("COUNTER-1", HomeFolders::resolve(dir.path()), clock, prompter);
        auto spool = PrinterPorts::forSession(session);
        QVERIFY(dynamic_cast<SpoolFilePort*>(spool.get()));
        QVERIFY(spool->print("spooled\r\n"));
        QFile latest(session.folders().spool() + "/latest.txt");
        QVERIFY(latest.open(QIODevice::ReadOnly));
        QCOMPARE(latest.readAll(), QByteArray("spooled\r\n"));

        // Saving a DeviceFile setting whose target is an absolute path in the temp dir switches
        // the next forSession to a DeviceFilePort, which writes the bytes as given.
        PrinterPortSetting device;
        device.kind = PrinterPortSetting::Kind::DeviceFile;
        device.target = dir.filePath("lp0");
        QVERIFY(device.save(session.folders().machine()));
        auto port = PrinterPorts::forSession(session);
        QVERIFY(dynamic_cast<DeviceFilePort*>(port.get()));
        QVERIFY(port->print("\x0fraw\r\n"));
        QFile written(device.target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("\x0fraw\r\n"));

        // A device path whose parent folders do not exist makes print fail and leaves a nonempty
        // error.
        DeviceFilePort missing(dir.filePath("no/such/device"));
        QVERIFY(!missing.print("x"));
        QVERIFY(!missing.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(PrinterPortsTest)
#include "tst_printerports.moc"
