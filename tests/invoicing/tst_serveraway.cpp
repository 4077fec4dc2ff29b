// A counter whose server goes away mid-day and comes back: what was saved stays saved, a save
// that could not reach the server writes nothing and says why once, the invoice stays on the
// sheet, and the same save goes through once the server is back.
#include "SaveShop.h"
#include "ServerCluster.h"

#include "data/DataFile.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>

// Each test opens its own database on the shared cluster. It stops the server partway through,
// checks how the failure shows, then starts the server again and checks that work resumes on the
// same objects.
class ServerAwayTest : public QObject {
    Q_OBJECT

private:
    // Built once in initTestCase and shared by every test. It is released in cleanupTestCase,
    // after the last test has run.
    std::unique_ptr<ServerCluster> cluster;

    // A workstation on a fresh save shop in database `name` of the cluster.
    void openOnServer(TestWorkstation& ws, const QString& name) {
        QVERIFY2(cluster->createDatabase(name), qPrintable(cluster->failure()));
        const auto opened = DataFile::open(ws.session(), cluster->location(name));
        QVERIFY2(opened.ok, qPrintable(opened.error));
        // With no pause between reconnect tries, the first statement after the cluster restarts is
        // not held up.
        ws.session().setReconnectPauseMs(0);
        fillSaveShop(ws);
        MachineFolder(ws.session().folders().machine()).ensure();
    }

private Q_SLOTS:
    // A QSKIP in initTestCase skips every test in the class, so a machine without the cluster
    // reports skips instead of failures.
    void initTestCase() {
        cluster = std::make_unique<ServerCluster>();
        if (cluster->unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
    }

    void cleanupTestCase() { cluster.reset(); }

    void aStatementSaysTheServerIsAwayThenRunsWhenItIsBack() {
        TestWorkstation ws;
        openOnServer(ws, "statements");
        const Database db = ws.db();
        // Counted while the server is up, so the count after the restart has something to match.
        const qlonglong items = db.value("select count(*) from stock").toLongLong();

        QVERIFY(cluster->stop());
        try {
            // This call must throw SqlError. QFAIL is reached only if the statement returned a
            // value with the server stopped.
            db.value("select count(*) from stock");
            QFAIL("a statement ran with the server away");
        } catch (const SqlError& error) {
            // The failure message carries the description and the engine code, so an unexpected
            // error can be seen in the log.
            QVERIFY2(error.meansServerGone(),
                     qPrintable(error.description() + QString(" %1").arg(error.engineCode())));
            // The same phrase must appear in the message the invoice save shows in
            // anInvoiceWaitsOnTheSheetForTheServer.
            QCOMPARE(FailureCause::of(error), QString("the server can not be reached"));
        }
        QVERIFY(cluster->start());
        // The same Database object is used again, with no new DataFile::open, and gives back the
        // count taken before the stop.
        QCOMPARE(db.value("select count(*) from stock").toLongLong(), items);
    }

    // The server goes away between two rows of one transaction: neither is there after.
    void aTransactionCutShortLeavesNothing() {
        TestWorkstation ws;
        openOnServer(ws, "transaction");
        const Database db = ws.db();
        const qlonglong before = db.value("select count(*) from customer").toLongLong();
        try {
            WriteTransaction transaction(db);
            db.run("insert into customer (accno, Name) values (501, 'FIRST')");
            // The first insert has already run when the server stops, so the second insert meets
            // the stopped server.
            QVERIFY(cluster->stop());
            db.run("insert into customer (accno, Name) values (502, 'SECOND')");
            transaction.commit();
            QFAIL("a transaction committed with the server away");
        } catch (const SqlError& error) {
            QVERIFY(error.meansServerGone());
        }
        QVERIFY(cluster->start());
        // A count equal to the one before the transaction means row 501 did not survive either,
        // not only row 502.
        QCOMPARE(db.value("select count(*) from customer").toLongLong(), before);
    }

    void anInvoiceWaitsOnTheSheetForTheServer() {
        TestWorkstation ws;
        openOnServer(ws, "invoice");
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 5);
        typeLine(sheet, "B200", 1);
        QCOMPARE(sheet.lineCount(), 2);
        const QStringList before = everythingSaved(ws);

        QVERIFY(cluster->stop());
        // Cleared so the count of 1 below holds only what this save said.
        ws.prompter().clear();
        QVERIFY(!saving.save(sheet, false));
        // Exactly one message: the failed save speaks once and does not add a second prompt.
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY2(ws.prompter().last().text.contains("the server can not be reached"),
                 qPrintable(ws.prompter().last().text));
        QVERIFY(!sheet.saved());
        QCOMPARE(sheet.lineCount(), 2);

        QVERIFY(cluster->start());
        // Checked only after the restart, because nothing can be read while the server is stopped.
        QCOMPARE(everythingSaved(ws), before);
        ws.prompter().clear();
        QVERIFY(saving.save(sheet, false));
        QVERIFY(sheet.saved());
        // The sheet still has its two lines, and the count of 2 is read after the retried save.
        QCOMPARE(ws.db().value("select count(*) from invoice").toLongLong(), 2LL);
    }
};

QTEST_MAIN(ServerAwayTest)
#include "tst_serveraway.moc"
