// The commands that put a data file in place, killed as by "kill -9" after each of their file
// steps (KillAfterStep): whatever step the kill falls after, the place holds nothing or a whole
// data file, never a part of one, and the next run of the program goes on from there.
#include "FaultedRun.h"
#include "ProgramRun.h"
#include "ServerCluster.h"

#include "base/FakeClock.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/RawConnection.h"
#include "data/ShopCopy.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sqlite3.h>

namespace {

// What is wrong with the data file at `path` as a shop's; empty when it is whole.
QString wholeShopProblem(const QString& path) {
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE))
        return "it can not be opened: " + file.errorText();
    if (const QString problem = file.integrityProblem(); !problem.isEmpty())
        return "it is damaged: " + problem;
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        if (!file.integer(QString("select count(*) from %1").arg(table.name)))
            return QString("it has no table %1").arg(table.name);
    }
    if (file.integer("select count(*) from info").value_or(0) < 80)
        return "its settings rows are not all there";
    return {};
}

QVariant valueIn(const QString& path, const QString& statement) {
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE))
        return {};
    return file.text(statement);
}

void run(const QString& path, const QString& statement) {
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE) || !file.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(file.errorText()));
}

QString customerOf(const QString& path) {
    return valueIn(path, "select Name from customer where accno=1").toString();
}

void nameCustomer(const QString& path, const QString& name) {
    run(path, "delete from customer where accno=1");
    run(path, QString("insert into customer (accno, Name) values (1, '%1')").arg(name));
}

// The step a killed run names on standard error.
QString killedStep(const ProgramRun& cut) {
    const QRegularExpressionMatch said =
        QRegularExpression("Killed after step [0-9]+: (.*)").match(cut.err);
    return said.hasMatch() ? said.captured(1).trimmed() : QString();
}

// A home whose data file names its customer 1 "TODAY", with a checked manual copy that names
// it "YESTERDAY".
void makeHomeWithCopy(const QString& home) {
    const ProgramRun init = ProgramRun::of({"init", "--home", home});
    if (init.code != 0)
        qFatal("init: %s", qPrintable(init.err));
    const QString data = home + "/Data/Voz.db";
    nameCustomer(data, "YESTERDAY");
    const QString copy = home + "/Backups/Manual/Voz.db";
    QDir().mkpath(home + "/Backups/Manual");
    QFile::copy(data, copy + ".part");
    if (!VerifiedCopy::promote(copy + ".part", copy, QDateTime::currentDateTime()).isEmpty())
        qFatal("the copy could not be made");
    nameCustomer(data, "TODAY");
}

// A file that a data file's making cut short in an earlier version left: the engine's first
// page and no table.
void makeUnfinishedFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    RawConnection file;
    if (!file.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
        file.text("PRAGMA journal_mode=WAL").isEmpty())
        qFatal("could not make %s", qPrintable(path));
}

} // namespace

class KilledCommandsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir shop;
    std::unique_ptr<ServerCluster> server;

    // The private cluster, started on first use; null (after saying why) where it cannot.
    ServerCluster* cluster() {
        if (!server)
            server = std::make_unique<ServerCluster>();
        return server->unavailable() ? nullptr : server.get();
    }

    QString shopFile() const { return shop.path() + "/Data/Voz.db"; }

    // Kills `arguments` (run in a fresh home that `prepare` sets up) after each step in turn,
    // until it runs to its end; `check` looks at the home after each kill. Returns the steps
    // that the kills fell after, in order.
    QStringList killAtEveryStep(const QStringList& arguments,
                                const std::function<void(const QString&)>& prepare,
                                const std::function<void(const QString&, int)>& check) {
        QStringList steps;
        for (int step = 1; step < 20; ++step) {
            QTemporaryDir home;
            prepare(home.path());
            const ProgramRun cut =
                ProgramRun::killedAfterStep(step, arguments + QStringList{"--home", home.path()});
            if (!cut.killed) {
                if (cut.code != 0)
                    qWarning("%s", qPrintable(cut.out + cut.err));
                return steps;
            }
            steps << killedStep(cut);
            check(home.path(), step);
            if (QTest::currentTestFailed())
                return steps;
        }
        return steps;
    }

private Q_SLOTS:
    void initTestCase() {
        const ProgramRun made =
            ProgramRun::of({"sample-shop", "--home", shop.path(), "--items", "30", "--customers",
                            "8", "--parties", "3", "--days", "4"});
        QVERIFY2(made.code == 0, qPrintable(made.out + made.err));
    }

    // A killed init leaves no file or a whole one; the next init goes on from either.
    void initKilledAtEveryStep() {
        const QStringList steps = killAtEveryStep(
            {"init"}, [](const QString&) {},
            [](const QString& home, int step) {
                const QString data = home + "/Data/Voz.db";
                if (QFile::exists(data))
                    QVERIFY2(
                        wholeShopProblem(data).isEmpty(),
                        qPrintable(QString("step %1: %2").arg(step).arg(wholeShopProblem(data))));
                const ProgramRun next = ProgramRun::of({"init", "--home", home});
                QVERIFY2(next.code == 0, qPrintable(next.out + next.err));
                QCOMPARE(wholeShopProblem(data), QString());
            });
        QCOMPARE(steps, (QStringList{"empty file made beside", "tables made beside",
                                     "closed beside", "put in place"}));
    }

    // A killed restore leaves the data file in its place at every step, whole: the one it was
    // or the copy. The next start opens it.
    void restoreKilledAtEveryStep() {
        const QStringList steps =
            killAtEveryStep({"restore", "1"}, makeHomeWithCopy, [](const QString& home, int step) {
                const QString data = home + "/Data/Voz.db";
                QVERIFY2(QFile::exists(data), qPrintable(QString("step %1").arg(step)));
                QCOMPARE(wholeShopProblem(data), QString());
                const QString customer = customerOf(data);
                QVERIFY2(customer == "TODAY" || customer == "YESTERDAY", qPrintable(customer));
                const ProgramRun next = ProgramRun::of({"check-books", "--home", home});
                QVERIFY2(next.code == 0, qPrintable(next.out + next.err));
            });
        QCOMPARE(steps, (QStringList{"copy made beside", "copy checked beside", "data file held",
                                     "data file kept", "logs moved", "copy in place"}));
    }

    // A copy of the shop into a data file is made beside it and put in place whole: a kill
    // leaves no target or the whole copy, and the next copy goes through.
    void copyToAFileKilledAtEveryStep() {
        const QString source = shopFile();
        const QVariant invoices = valueIn(source, "select count(*) from invoice");
        QTemporaryDir place;
        const QString target = place.path() + "/target.db";
        const QStringList steps = killAtEveryStep(
            {"copy-data", source, target}, [](const QString&) {},
            [&](const QString& home, int step) {
                if (!QFile::exists(target)) {
                    const ProgramRun next =
                        ProgramRun::of({"copy-data", source, target, "--home", home});
                    QVERIFY2(next.code == 0,
                             qPrintable(QString("step %1: %2").arg(step).arg(next.out + next.err)));
                }
                QCOMPARE(wholeShopProblem(target), QString());
                QCOMPARE(valueIn(target, "select count(*) from invoice"), invoices);
                QVERIFY(QFile::remove(target));
            });
        QCOMPARE(steps, (QStringList{"empty file made beside", "tables made beside",
                                     "shop copied beside", "closed beside", "put in place"}));
    }

    // A file that an earlier, cut making left (no table) is replaced, by init and by a copy.
    void anUnfinishedFileIsReplaced() {
        QTemporaryDir home;
        const QString data = home.path() + "/Data/Voz.db";
        makeUnfinishedFile(data);
        const ProgramRun init = ProgramRun::of({"init", "--home", home.path()});
        QVERIFY2(init.code == 0, qPrintable(init.out + init.err));
        QVERIFY2(init.out.startsWith("Data file created: "), qPrintable(init.out));
        QCOMPARE(wholeShopProblem(data), QString());

        const QString target = home.path() + "/target.db";
        makeUnfinishedFile(target);
        const ProgramRun copied =
            ProgramRun::of({"copy-data", shopFile(), target, "--home", home.path()});
        QVERIFY2(copied.code == 0, qPrintable(copied.out + copied.err));
        QVERIFY2(copied.out.contains("to " + target + " and checked"), qPrintable(copied.out));
        QCOMPARE(valueIn(target, "select count(*) from invoice"),
                 valueIn(shopFile(), "select count(*) from invoice"));
    }

    // A server shop copied into a data file, killed at each step: no target or a whole one.
    void copyFromTheServerKilledAtEveryStep() {
        ServerCluster* cluster = this->cluster();
        if (!cluster)
            QSKIP("no private PostgreSQL cluster on this machine");
        QVERIFY2(cluster->createDatabase("killed"), qPrintable(cluster->failure()));
        QTemporaryDir counter;
        const QString database = cluster->socketFolder() + "/killed";
        const ProgramRun init = ProgramRun::withInput({"init", "--home", counter.path(), "--server",
                                                       database, "--user", ServerCluster::user()},
                                                      "secret\n");
        QVERIFY2(init.code == 0, qPrintable(init.out + init.err));
        const ProgramRun filled =
            ProgramRun::of({"copy-data", shopFile(), "server", "--home", counter.path()});
        QVERIFY2(filled.code == 0, qPrintable(filled.out + filled.err));
        const QVariant invoices = valueIn(shopFile(), "select count(*) from invoice");

        const QString target = counter.path() + "/copy.db";
        QStringList steps;
        for (int step = 1; step < 20; ++step) {
            const ProgramRun cut = ProgramRun::killedAfterStep(
                step, {"copy-data", "server", target, "--home", counter.path()});
            if (!cut.killed) {
                QVERIFY2(cut.code == 0, qPrintable(cut.out + cut.err));
                break;
            }
            steps << killedStep(cut);
            if (QFile::exists(target)) {
                QCOMPARE(wholeShopProblem(target), QString());
                QCOMPARE(valueIn(target, "select count(*) from invoice"), invoices);
                QVERIFY(QFile::remove(target));
            }
        }
        QCOMPARE(steps, (QStringList{"empty file made beside", "tables made beside",
                                     "shop copied beside", "closed beside", "put in place"}));
        QCOMPARE(valueIn(target, "select count(*) from invoice"), invoices);
    }

    // A shop copied into a server's database needs no file steps: its tables are made in one
    // transaction and the shop copied in another, so a cut at any statement leaves a database
    // with no table or every table, and either the whole copy or none, which the next copy
    // fills.
    void copyToTheServerCutAtAnyStatement() {
        ServerCluster* cluster = this->cluster();
        if (!cluster)
            QSKIP("no private PostgreSQL cluster on this machine");
        QTemporaryDir home;
        FakeClock clock;
        ScriptedPrompter prompter;
        const HomeFolders folders(home.path(), home.path() + "/Machine");
        const Session source("COUNTER-1", folders, clock, prompter);
        const Session target("COUNTER-1", folders, clock, prompter);
        // A fresh shop: the cuts that matter fall in the setting up, and every cut inside the
        // copy's transaction leaves the same.
        QCOMPARE(ProgramRun::of({"init", "--home", home.path()}).code, 0);
        QVERIFY(DataFile::open(source, folders.defaultDataFile()).ok);
        const DataLocation place = cluster->location("cut");
        const auto copyInto = [&]() {
            const bool made = DataFile::open(target, place).ok &&
                              ShopCopy(Database(source), Database(target)).copy().ok;
            DataFile::close(target);
            return made;
        };
        // The tables the database holds; -1 when it can not be read.
        const auto tablesIn = [&place]() -> qsizetype {
            if (!DataConnection::open("cut-look", place).ok)
                return -1;
            const qsizetype tables =
                Database("cut-look")
                    .value("select count(*) from information_schema.tables where "
                           "table_schema=current_schema()")
                    .toLongLong();
            DataConnection::close("cut-look");
            return tables;
        };
        QVERIFY2(cluster->createDatabase("cut"), qPrintable(cluster->failure()));
        QVERIFY(copyInto());
        const qsizetype whole = tablesIn();
        QVERIFY(whole > 0);
        // Every few statements, fewer as the copy's one transaction goes on: the cuts inside
        // one transaction all leave the same.
        int statement = 1;
        for (;; statement += 7 + statement / 8) {
            cluster->dropDatabase("cut");
            QVERIFY2(cluster->createDatabase("cut"), qPrintable(cluster->failure()));
            const FaultedRun cut = runFailingAt(target, statement, copyInto);
            if (!cut.reached) {
                QVERIFY(cut.ran);
                break;
            }
            const qsizetype tables = tablesIn();
            QVERIFY2(tables == 0 || tables == whole,
                     qPrintable(QString("statement %1: %2 tables").arg(statement).arg(tables)));
            // Cut after its commit, the copy is whole; before it, the next copy goes through.
            QVERIFY(DataFile::open(target, place).ok);
            const bool copied =
                ShopCopy::holdsShop(Database(target)) &&
                !ShopCopy::firstDiffering(ShopCopy::compare(Database(source), Database(target)));
            DataFile::close(target);
            QVERIFY2(copied || copyInto(), qPrintable(QString("statement %1").arg(statement)));
        }
        QVERIFY(statement > 100);
        DataFile::close(source);
    }
};

QTEST_GUILESS_MAIN(KilledCommandsTest)
#include "tst_killedcommands.moc"
