// The archive a closing takes before it changes anything: a checked copy of the whole shop in
// a folder of its own, taken while no other counter saves.
#include "TestWorkstation.h"

#include "base/LockWait.h"
#include "base/NoProgress.h"
#include "base/Progress.h"
#include "data/ClosingArchive.h"
#include "data/DataConnection.h"
#include "data/FailureCause.h"
#include "data/SideSession.h"
#include "data/SqlError.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <thread>

namespace {

// A small shop with money in several tables, named so that a copy can be told apart.
void fillSmallShop(TestWorkstation& ws, const QString& customer) {
    const Database db = ws.db();
    db.run("insert into customer (accno, Name, Balance) values (5, ?, ?)", {customer, -250.5});
    db.run("insert into invpar (invno, dat, accno) values (?, ?, ?)", {1, "2024-05-02", 5});
    for (int line = 1; line <= 40; ++line)
        db.run("insert into invoice (invno, Nbr, Itemcode, Qty, Net) values (?, ?, ?, ?, ?)",
               {1, line, QString("I%1").arg(line), line % 7, line * 12.25});
    db.run("insert into exp (dat, detail, amount) values (?, ?, ?)",
           {"2024-05-03", "RENT", 3000.75});
}

// Reads `statement`'s first value from the data file at `path`.
QVariant readArchive(const QString& path, const QString& statement) {
    const QString name = "read-archive";
    QVariant found;
    {
        const auto opened = DataConnection::open(name, path, DataConnection::Mode::ReadOnly);
        if (!opened.ok)
            qFatal("%s", qPrintable(opened.error));
        found = Database(name).value(statement);
    }
    DataConnection::close(name);
    return found;
}

QStringList archiveFolders(TestWorkstation& ws) {
    return QDir(ws.session().folders().closing()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Calls `then` when the copy first moves on: while the archive is being taken.
class ProgressCalling : public Progress {
public:
    explicit ProgressCalling(std::function<void()> then) : then(std::move(then)) {}
    void start(long long) override {}
    void advance(long long) override {
        if (then)
            std::exchange(then, {})();
    }
    void finish() override {}

private:
    std::function<void()> then;
};

// Each bar shown, as "done of maximum" when it finishes.
class RecordingProgress : public Progress {
public:
    void start(long long maximum) override {
        end = maximum;
        done = 0;
    }
    void advance(long long steps) override { done += steps; }
    void finish() override { bars << QString("%1 of %2").arg(done).arg(end); }
    QStringList bars;

private:
    long long end = 0;
    long long done = 0;
};

// A counter's wait for the write lock that gives up after a few looks.
class GivingUpWait : public LockWait {
public:
    bool keepWaiting(int) override { return ++asked < 5; }
    int asked = 0;
};

// Writes beyond `bytes` fail in this process, as on a disk that fills, until it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

class ClosingArchiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The archive holds the shop as it stood, table by table, in a folder named for the day,
    // checked and marked; the live shop is left as it was and free for the next save.
    void archivesTheWholeShop() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 31), QTime(18, 30)));
        fillSmallShop(ws, "AHMED");

        RecordingProgress progress;
        const ClosingArchive::Outcome outcome = ClosingArchive(ws.session()).take(progress);

        QVERIFY2(outcome.ok(), qPrintable(outcome.failure));
        QCOMPARE(outcome.path, ws.session().folders().closing() + "/2024-05-31-1/Voz.db");
        // The copy's bar, then the comparison's, each run to its end.
        QCOMPARE(progress.bars.size(), 2);
        for (const QString& bar : progress.bars) {
            const QStringList parts = bar.split(" of ");
            QVERIFY2(parts[0] == parts[1] && parts[0].toInt() > 0, qPrintable(bar));
        }
        QVERIFY(VerifiedCopy::madeAt(outcome.path).has_value());
        QCOMPARE(readArchive(outcome.path, "select Name from customer where accno=5").toString(),
                 QString("AHMED"));
        QCOMPARE(readArchive(outcome.path, "select Balance from customer where accno=5").toDouble(),
                 -250.5);
        QCOMPARE(readArchive(outcome.path, "select count(*) from invoice").toInt(), 40);
        QCOMPARE(readArchive(outcome.path, "select sum(Net) from invoice").toDouble(),
                 ws.db().value("select sum(Net) from invoice").toDouble());
        QCOMPARE(readArchive(outcome.path, "select amount from exp").toDouble(), 3000.75);
        QVERIFY(!ws.db().inTransaction());
        ws.db().run("delete from exp");
        QCOMPARE(readArchive(outcome.path, "select count(*) from exp").toInt(), 1);
    }

    // As a closing's window runs it: on a worker thread, on a connection of its own, while
    // the workstation's own connection stays free for reading.
    void takenOnAWorkerThread() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
        fillSmallShop(ws, "WORKER");
        ClosingArchive::Outcome outcome;
        std::thread worker([&] {
            SideSession side(ws.session(), DataConnection::Mode::ReadWrite);
            if (!side.ok()) {
                outcome.failure = side.error();
                return;
            }
            NoProgress progress;
            outcome = ClosingArchive(side.session()).take(progress);
        });
        worker.join();

        QVERIFY2(outcome.ok(), qPrintable(outcome.failure));
        QCOMPARE(outcome.path, ws.session().folders().closing() + "/2024-09-02-1/Voz.db");
        QCOMPARE(readArchive(outcome.path, "select Name from customer where accno=5").toString(),
                 QString("WORKER"));
        ws.db().run("update customer set Name='AFTER' where accno=5");
    }

    // A second closing on the same day keeps the first one's archive and takes its own.
    void twoClosingsOnOneDayKeepTwoArchives() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        fillSmallShop(ws, "FIRST");
        NoProgress progress;
        const ClosingArchive::Outcome first = ClosingArchive(ws.session()).take(progress);
        ws.db().run("update customer set Name='SECOND' where accno=5");
        ws.db().run("delete from invoice where Nbr>10");
        ws.clock().set(QDateTime(QDate(2024, 6, 1), QTime(17, 0)));
        const ClosingArchive::Outcome second = ClosingArchive(ws.session()).take(progress);

        QVERIFY2(first.ok() && second.ok(), qPrintable(first.failure + second.failure));
        QCOMPARE(archiveFolders(ws), (QStringList{"2024-06-01-1", "2024-06-01-2"}));
        QCOMPARE(readArchive(first.path, "select Name from customer where accno=5").toString(),
                 QString("FIRST"));
        QCOMPARE(readArchive(first.path, "select count(*) from invoice").toInt(), 40);
        QCOMPARE(readArchive(second.path, "select Name from customer where accno=5").toString(),
                 QString("SECOND"));
        QCOMPARE(readArchive(second.path, "select count(*) from invoice").toInt(), 10);
        QCOMPARE(ClosingArchive::nextFolder(ws.session().folders().closing(), QDate(2024, 6, 1)),
                 ws.session().folders().closing() + "/2024-06-01-3");
    }

    // A disk that fills while the archive is written stops it with the cause and the archive's
    // place; no folder is left behind and the live shop is unchanged and writable.
    void aDiskThatFillsStopsTheArchive() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 7, 1), QTime(20, 0)));
        fillSmallShop(ws, "KEPT");
        // Enough rows that the copy outgrows the limit whichever engine it comes from.
        ws.db().run("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
                    "insert into invoice (invno, Nbr, Qty, Net) "
                    "select 2, i, 1, i * 1.5 from n");
        const double total = ws.db().value("select sum(Net) from invoice").toDouble();

        ClosingArchive::Outcome outcome;
        {
            const FileSizeLimit full(48 * 1024);
            NoProgress progress;
            outcome = ClosingArchive(ws.session()).take(progress);
        }

        QVERIFY(!outcome.ok());
        QVERIFY(outcome.path.isEmpty());
        // The engine tells a write cut short by the limit as a failed write, not as a full disk.
        QVERIFY2(outcome.failure.contains("the disk could not be read or written"),
                 qPrintable(outcome.failure));
        QVERIFY2(outcome.failure.contains(ws.session().folders().closing() + "/2024-07-01-1"),
                 qPrintable(outcome.failure));
        QVERIFY2(outcome.failure.contains("nothing was changed"), qPrintable(outcome.failure));
        QCOMPARE(archiveFolders(ws), QStringList());
        QCOMPARE(ws.db().value("select sum(Net) from invoice").toDouble(), total);
        QCOMPARE(ws.db().value("select Name from customer where accno=5").toString(),
                 QString("KEPT"));
        ws.db().run("update customer set Name='AFTER' where accno=5");

        // Taken again once there is room: the number of the failed one is free again.
        NoProgress progress;
        const ClosingArchive::Outcome again = ClosingArchive(ws.session()).take(progress);
        QVERIFY2(again.ok(), qPrintable(again.failure));
        QCOMPARE(archiveFolders(ws), QStringList{"2024-07-01-1"});
    }

    // A change that reaches the live shop while the archive is copied (here the closing's own
    // connection, inside the archive's lock) is caught by the check: the archive is refused,
    // its folder removed, and the change, never committed, is gone.
    void anArchiveThatDiffersIsRefused() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 8, 1), QTime(19, 0)));
        fillSmallShop(ws, "SAME");
        ProgressCalling during(
            [&] { ws.db().run("update exp set amount=amount+1 where detail='RENT'"); });

        const ClosingArchive::Outcome outcome = ClosingArchive(ws.session()).take(during);

        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.failure.contains("differs from the data in table exp"),
                 qPrintable(outcome.failure));
        QCOMPARE(archiveFolders(ws), QStringList());
        QVERIFY(!ws.db().inTransaction());
        QCOMPARE(ws.db().value("select amount from exp").toDouble(), 3000.75);
    }

    // While the archive is taken another counter's save waits for it as for any save; the
    // archive holds the shop without it, and the save goes in once the archive is done.
    void anotherCountersSaveWaitsForTheArchive() {
        TestWorkstation ws;
        ws.createShop();
        fillSmallShop(ws, "BEFORE");
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        GivingUpWait wait;
        other.session().setLockWait(&wait);
        QString refused;
        ProgressCalling during([&] {
            try {
                other.db().run("insert into exp (dat, detail, amount) values (?, ?, ?)",
                               {"2024-05-04", "TEA", 40.0});
            } catch (const SqlError& error) {
                refused = FailureCause::of(error);
            }
        });

        const ClosingArchive::Outcome outcome = ClosingArchive(ws.session()).take(during);

        QVERIFY2(outcome.ok(), qPrintable(outcome.failure));
        QVERIFY2(!refused.isEmpty(), "another counter saved while the archive was taken");
        QVERIFY(wait.asked > 0);
        QCOMPARE(readArchive(outcome.path, "select count(*) from exp").toInt(), 1);
        other.db().run("insert into exp (dat, detail, amount) values (?, ?, ?)",
                       {"2024-05-04", "TEA", 40.0});
        QCOMPARE(ws.db().value("select count(*) from exp").toInt(), 2);
        other.session().setLockWait(nullptr);
    }
};

QTEST_GUILESS_MAIN(ClosingArchiveTest)
#include "tst_closingarchive.moc"
