// A counter on a server shop never stops for another connection's lock without saying so: its
// start changes no schema that the shop already has, so it neither waits behind an open
// transaction (a copy, a closing) nor holds every other counter's reads up behind it; a read
// that meets a lock shows the lock-wait window and can be given up; no statement of the
// window's connection runs past its time limit.
#include "TestWorkstation.h"

#include "app/MainWindowLoad.h"
#include "base/LockWait.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/FailureCause.h"
#include "data/SettingsRow.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/TimerTick.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <functional>

namespace {

// Another connection that holds a transaction open on `info` until the test lets it go (or
// ten seconds pass, so that a counter that waits for it fails the test instead of hanging it).
class OpenTransaction final : public QThread {
public:
    OpenTransaction(DataLocation location, QString statement)
        : location(std::move(location)), statement(std::move(statement)) {}
    ~OpenTransaction() override {
        letGo.release();
        wait();
    }

    // Started, with its transaction open.
    bool hold() {
        start();
        return ready.tryAcquire(1, 10000) && opened;
    }
    // Ends the transaction; false when it had ended on its own for want of a let-go.
    bool end() {
        letGo.release();
        wait();
        return !gaveUp;
    }

    QSemaphore letGo;

protected:
    void run() override {
        const QString name = "open-transaction";
        {
            opened = DataConnection::open(name, location).ok;
            QSqlQuery query(QSqlDatabase::database(name, false));
            opened = opened && query.exec("begin") && query.exec(statement);
            ready.release();
            gaveUp = !letGo.tryAcquire(1, 10000);
            query.exec("commit");
        }
        DataConnection::close(name);
    }

private:
    DataLocation location;
    QString statement;
    QSemaphore ready;
    bool opened = false;
    bool gaveUp = false;
};

class ScriptedLockWait final : public LockWait {
public:
    bool keepWaiting(int waitedMs) override {
        ++calls;
        longest = std::max(longest, waitedMs);
        return answer(waitedMs);
    }
    std::function<bool(int)> answer;
    int calls = 0;
    int longest = 0;
};

// The program's start on an open shop, as Program and the main window run it.
void start(TestWorkstation& ws) {
    DataFile::prepare(ws.db());
    MainWindowLoad(ws.session()).run();
}

// Counts the schema changes made on the shop's database from here on.
void countSchemaChanges(const Database& db) {
    db.runAsWritten("create sequence schema_changes");
    db.runAsWritten("create function count_schema_change() returns event_trigger language "
                    "plpgsql as $$ begin perform nextval('schema_changes'); end $$");
    db.runAsWritten("create event trigger count_schema_changes on ddl_command_start execute "
                    "function count_schema_change()");
}

long long schemaChanges(const Database& db) {
    return db.value("select case when is_called then last_value else 0 end from schema_changes")
        .toLongLong();
}

bool hasNoteColumn(const Database& db) {
    return TableColumns::of(db, "info").contains("Valu2", Qt::CaseInsensitive);
}

} // namespace

class ServerWaitsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        if (!TestWorkstation::onServer())
            QSKIP("the server's locks: a data file's readers never wait");
    }

    // Only what the shop lacks is made, and a change that meets a copy's open transaction is
    // given up for a later start instead of waiting for it.
    void startChangesOnlyWhatIsMissing_data() {
        QTest::addColumn<bool>("lacking");
        QTest::addColumn<bool>("copying");
        QTest::newRow("nothing lacking, a copy reads the settings") << false << true;
        QTest::newRow("a column lacking") << true << false;
        QTest::newRow("a column lacking, a copy reads the settings") << true << true;
    }
    void startChangesOnlyWhatIsMissing() {
        QFETCH(bool, lacking);
        QFETCH(bool, copying);
        TestWorkstation ws;
        ws.createShop();
        start(ws);
        if (lacking)
            ws.db().runAsWritten("alter table info drop column valu2");
        countSchemaChanges(ws.db());

        OpenTransaction copy(TestWorkstation::locationOf(ws.dataFile()),
                             "select count(*) from info");
        if (copying)
            QVERIFY(copy.hold());
        start(ws);
        if (copying)
            QVERIFY2(copy.end(), "the start waited for the copy's transaction");
        QCOMPARE(schemaChanges(ws.db()) > 0, lacking);
        QCOMPARE(hasNoteColumn(ws.db()), !(lacking && copying));

        // The next start, with the copy done, makes what is still missing.
        start(ws);
        QVERIFY(hasNoteColumn(ws.db()));
        QCOMPARE(ws.db().value("select valu2 from info where Nbr=?", {SettingsRow::EndNote}),
                 QVariant("Note"));
    }

    // A read behind another connection's lock on its table shows the wait through the
    // window's LockWait and goes on once the lock is gone, or fails as in use when the wait
    // is given up; a timer's tick gives up at once and says nothing.
    void aReadBehindALockShowsTheWait_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("the other connection finishes") << false;
        QTest::newRow("given up") << true;
    }
    void aReadBehindALockShowsTheWait() {
        QFETCH(bool, cancelled);
        TestWorkstation ws;
        ws.createShop();
        OpenTransaction change(TestWorkstation::locationOf(ws.dataFile()),
                               "lock table info in access exclusive mode");
        QVERIFY(change.hold());
        ScriptedLockWait wait;
        wait.answer = [&](int waitedMs) {
            if (waitedMs < 400)
                return true;
            if (cancelled)
                return false;
            change.letGo.release();
            return true;
        };
        ws.session().setLockWait(&wait);
        const QString read = "select valu from info where Nbr=1";

        QVERIFY(!TimerTick(ws.session(), "The tick").run([&] { ws.db().value(read); }));
        QCOMPARE(wait.calls, 0);
        QVERIFY(ws.prompter().calls().isEmpty());

        try {
            QVERIFY(ws.db().value(read).isValid());
            QVERIFY(!cancelled);
        } catch (const SqlError& error) {
            QVERIFY2(cancelled, qPrintable(error.description()));
            QVERIFY2(FailureCause::inUseElsewhere(error), qPrintable(error.description()));
        }
        ws.session().setLockWait(nullptr);
        QVERIFY(wait.calls > 1);
        QVERIFY(wait.longest >= 400);
        QVERIFY(change.end());
    }

    // The window's connection stops a statement at its time limit, said in words.
    void aStatementStopsAtItsTimeLimit() {
        TestWorkstation ws;
        ws.createShop();
        QCOMPARE(ws.db().value("select current_setting('statement_timeout')").toString(),
                 QString("1min"));
        ws.db().runAsWritten("set statement_timeout = 50");
        try {
            ws.db().value("select pg_sleep(2)");
            QFAIL("the statement ran past its time limit");
        } catch (const SqlError& error) {
            QCOMPARE(error.engineCode(), SqlError::ServerTimeLimit);
            QCOMPARE(FailureCause::of(error),
                     QString("the server did not finish it within 60 seconds"));
        }
    }
};

QTEST_GUILESS_MAIN(ServerWaitsTest)
#include "tst_serverwaits.moc"
