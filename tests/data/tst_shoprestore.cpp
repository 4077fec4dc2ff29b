// A copy put in the place of the shop a counter has open: on a data file and on a server
// (the _server run), refused while another counter has the shop open, never said restored
// when nothing was.
#include "BooksFindings.h"
#include "OwnConnectionSettings.h"
#include "ProgramRun.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "data/CopyKeeping.h"
#include "data/CounterPresence.h"
#include "data/DataConnection.h"
#include "data/DataCopies.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/ShopRestore.h"
#include "data/VerifiedCopy.h"
#include "sample/SampleShop.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

namespace {

constexpr const char* UnnamedConnection = "restore-test-unnamed";

void fillSampleShop(TestWorkstation& ws) {
    SampleShop(ws.session(), smallSampleShop()).generate();
}

// Every row of the money and stock tables, to compare two states of the shop.
QStringList shopRows(const Database& db) {
    QStringList rows;
    for (const char* table : {"customer", "invoice", "stock", "Cash", "AccDet", "StCard"}) {
        QSqlQuery query = db.run(QString("select * from %1 order by 1, 2, 3").arg(table));
        while (query.next()) {
            QStringList row{table};
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            rows << row.join('|');
        }
    }
    return rows;
}

// A manual copy of the shop as it stands, as the program lists it.
DataCopies::Copy manualCopy(TestWorkstation& ws) {
    const DataFileCopy copy(ws.home() + "/Backups/Manual", ws.db().location().copyName());
    const QString failure = copy.make(ws.db(), ws.clock().now());
    if (!failure.isEmpty())
        qFatal("%s", qPrintable(failure));
    for (const DataCopies::Copy& listed : DataCopies(ws.session().folders(), ws.dataFile()).list())
        if (listed.path == copy.path())
            return listed;
    qFatal("The manual copy is not listed");
    return {};
}

// Later postings that the restore must take away: a customer's balance and a stock count.
void changeTheShop(TestWorkstation& ws) {
    ws.db().run("update customer set Name = 'CHANGED AFTER THE COPY' where accno = 1");
    ws.db().run("delete from invoice where rowid = (select max(rowid) from invoice)");
}

} // namespace

class ShopRestoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The copy's rows replace the shop's, on either engine, after a checked copy of the shop
    // as it was; the books agree, and the counter goes on working on the restored data.
    void putsTheCopyInPlace() {
        TestWorkstation ws;
        ws.createShop("restore shop", fillSampleShop);
        const QStringList atCopy = shopRows(ws.db());
        const DataCopies::Copy copy = manualCopy(ws);
        ws.clock().advanceDays(1);
        changeTheShop(ws);
        const QStringList changed = shopRows(ws.db());
        QVERIFY(changed != atCopy);

        const ShopRestore::Result result = ShopRestore(ws.session()).restore(copy);
        QVERIFY2(result.restored, qPrintable(result.message));
        QVERIFY2(result.message.contains(copy.path), qPrintable(result.message));
        QCOMPARE(shopRows(ws.db()), atCopy);
        QCOMPARE(booksFindings(ws.db()), QStringList());
        QVERIFY(result.copyBefore.startsWith(ws.home() + "/Backups/" + CopyKeeping::BeforeRestore +
                                             "/"));
        QVERIFY(VerifiedCopy::madeAt(result.copyBefore).has_value());
        ws.db().run("update customer set Name = 'AFTER THE RESTORE' where accno = 2");

        // The copy taken first holds the shop as it was, and can itself be put back.
        DataCopies::Copy before;
        for (const DataCopies::Copy& listed :
             DataCopies(ws.session().folders(), ws.dataFile()).list())
            if (listed.path == result.copyBefore)
                before = listed;
        QCOMPARE(before.kind, QString(CopyKeeping::BeforeRestore));
        QVERIFY(ShopRestore(ws.session()).restore(before).restored);
        QCOMPARE(shopRows(ws.db()), changed);
    }

    // "shopdesk restore" lists the copy and puts it in place on the workstation's own shop: on
    // a server shop the server's rows, not a stale local file.
    void restoreCommandPutsTheCopyInPlace() {
        TestWorkstation ws;
        ws.createShop("restore shop", fillSampleShop);
        saveOwnConnectionSettings(ws);
        const QStringList atCopy = shopRows(ws.db());
        const DataCopies::Copy copy = manualCopy(ws);
        changeTheShop(ws);
        const QList<DataCopies::Copy> listed =
            DataCopies(ws.session().folders(),
                       TestWorkstation::onServer() ? QString() : ws.dataFile())
                .list();
        int number = 0;
        for (int i = 0; i < listed.size() && number == 0; ++i)
            if (listed[i].path == copy.path)
                number = i + 1;
        QVERIFY(number > 0);
        const ProgramRun list = ProgramRun::of({"restore", "--home", ws.home()});
        QVERIFY2(list.out.contains(copy.path), qPrintable(list.out + list.err));

        DataFile::close(ws.session());
        const ProgramRun run =
            ProgramRun::of({"restore", QString::number(number), "--home", ws.home()});
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(copy.path), qPrintable(run.out));
        QVERIFY(DataFile::open(ws.session(), TestWorkstation::locationOf(ws.dataFile())).ok);
        QCOMPARE(shopRows(ws.db()), atCopy);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // Refused with nothing changed and no copy taken: a damaged copy, another counter on the
    // shop (named on a server), an old closing's data.
    void refuses_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("said");
        QTest::newRow("damaged copy") << "damaged"
                                      << "can not be used";
        QTest::newRow("another counter")
            << "counter"
            << "The shop is open on COUNTER-2: close ShopDesk there first.";
        // A connection that carries no counter's name is still refused, by the engine.
        if (!TestWorkstation::onServer())
            QTest::newRow("unnamed connection") << "unnamed"
                                                << "is in use: close ShopDesk on every counter";
        QTest::newRow("old data") << "old data"
                                  << "old closing's data";
    }

    void refuses() {
        QFETCH(QString, refusal);
        QFETCH(QString, said);
        TestWorkstation ws;
        ws.createShop("restore shop", fillSampleShop);
        DataCopies::Copy copy = manualCopy(ws);
        changeTheShop(ws);
        const QStringList changed = shopRows(ws.db());
        std::unique_ptr<TestWorkstation> other;
        if (refusal == "damaged") {
            QFile file(copy.path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(4096);
            file.write(QByteArray(8192, 'x'));
        } else if (refusal == "counter") {
            other = std::make_unique<TestWorkstation>("COUNTER-2");
            other->joinShopOf(ws);
        } else if (refusal == "unnamed") {
            QVERIFY(DataConnection::open(UnnamedConnection, ws.dataFile(),
                                         DataConnection::Mode::ReadOnly)
                        .ok);
            QVERIFY(Database(UnnamedConnection).value("select count(*) from info").toInt() > 0);
        } else {
            ws.session().setOldDataMode(true);
        }

        const ShopRestore::Result result = ShopRestore(ws.session()).restore(copy);
        DataConnection::close(UnnamedConnection);
        ws.session().setOldDataMode(false);
        QVERIFY(!result.restored);
        QVERIFY2(result.message.contains(said), qPrintable(result.message));
        QVERIFY2(result.message.endsWith("Nothing was changed."), qPrintable(result.message));
        QCOMPARE(shopRows(ws.db()), changed);
        if (refusal != "unnamed")
            QVERIFY(!QDir(ws.home() + "/Backups/" + CopyKeeping::BeforeRestore).exists());
    }

    // On a data file the counters are told by their marks beside it: each live one named
    // once, its own left out, one that ended (closed, or killed and leaving its mark
    // unlocked) not named, and its mark cleared away.
    void dataFileCountersAreNamed() {
        if (TestWorkstation::onServer())
            QSKIP("A server names its counters by their connections.");
        TestWorkstation ws;
        ws.createShop();
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(ws);
        TestWorkstation third("COUNTER 3 (back office)");
        third.joinShopOf(ws);
        TestWorkstation closed("COUNTER-4");
        closed.joinShopOf(ws);
        DataFile::close(closed.session());
        const QString folder = CounterPresence::folderOf(ws.dataFile());
        QFile killed(folder + "/0123456789abcdef" + CounterPresence::MarkEnding);
        QVERIFY(killed.open(QIODevice::WriteOnly));
        killed.write("COUNTER-5");
        killed.close();

        QCOMPARE(ShopRestore(ws.session()).otherCounters(),
                 QStringList({"COUNTER 3 (back office)", "COUNTER-2"}));
        QVERIFY(!killed.exists());
        QCOMPARE(ShopRestore(second.session()).otherCounters(),
                 QStringList({"COUNTER 3 (back office)", "COUNTER-1"}));

        DataFile::close(second.session());
        DataFile::close(third.session());
        QCOMPARE(ShopRestore(ws.session()).otherCounters(), QStringList());
        DataFile::close(ws.session());
        QVERIFY2(!QFileInfo::exists(folder), "The last counter to close leaves no folder");
    }
};

QTEST_MAIN(ShopRestoreTest)
#include "tst_shoprestore.moc"
