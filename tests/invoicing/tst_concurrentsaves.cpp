#include "LocationArguments.h"
#include "SaveShop.h"

#include "data/DataFile.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/UnsavedSnapshot.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int InvoicesPerCounter = 100;

// One counter in a process of its own: opens the shared shop and saves `count` counter
// sales of one unit of each test item, each with a freshly reserved number.
int runCounter(const DataLocation& shop, const QString& name, int count) {
    QTemporaryDir home;
    FakeClock clock;
    ScriptedPrompter prompter;
    Session session(name, HomeFolders::resolve(home.path()), clock, prompter);
    if (!DataFile::open(session, shop).ok)
        return 2;
    MachineFolder(session.folders().machine()).ensure();
    InvoiceNumbers numbers(session);
    InvoiceSaveFlow saving(session);
    int saved = 0;
    for (int i = 0; i < count; ++i) {
        InvoiceSheet sheet(session);
        sheet.setSaving(&saving);
        sheet.setNumberReservation(&numbers);
        sheet.newInvoice();
        chooseCounterSale(sheet);
        typeLine(sheet, "C100", 1);
        typeLine(sheet, "C200", 3);
        if (saving.save(sheet, false))
            ++saved;
    }
    DataFile::close(session);
    return saved == count ? 0 : 1;
}

// The shop two counters sell from: two items with stock for every sale the tests make.
void openCounterShop(TestWorkstation& owner) {
    openShop(owner);
    setOption(owner, 9, "1"); // direct invoicing: no stock question
    TestItem tablets{"C100", "CALPOL TABLETS"};
    tablets.unt = 10;
    tablets.stock = 500;
    addItem(owner.db(), tablets);
    TestItem syrup{"C200", "CALPOL SYRUP"};
    syrup.stock = 5000;
    addItem(owner.db(), syrup);
}

QProcess* startCounter(QObject* parent, const TestWorkstation& owner, const QString& name) {
    auto* process = new QProcess(parent);
    process->start(QCoreApplication::applicationFilePath(),
                   QStringList{"--counter", name, QString::number(InvoicesPerCounter)} +
                       locationArguments(TestWorkstation::locationOf(owner.dataFile())));
    return process;
}

} // namespace

class ConcurrentSavesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two processes on one data file, each saving a hundred invoices at once.
    void twoCountersNeverShareANumber() {
        TestWorkstation owner;
        openCounterShop(owner);

        QList<QProcess*> counters;
        for (const QString name : {"COUNTER-A", "COUNTER-B"})
            counters << startCounter(this, owner, name);
        for (QProcess* process : counters) {
            QVERIFY(process->waitForFinished(240000));
            QCOMPARE(process->exitCode(), 0);
        }

        const int total = 2 * InvoicesPerCounter;
        QCOMPARE(numberOf(owner, "select count(*) from invpar where invno>0"), double(total));
        QCOMPARE(numberOf(owner, "select count(distinct invno) from invpar"), double(total));
        QCOMPARE(numberOf(owner, "select count(*) from invoice"), double(2 * total));
        // Every unit both counters sold has left the stock, none twice.
        QCOMPARE(numberOf(owner, "select Stock*10+strp from stock where Itemcode='C100'"),
                 5000.0 - total);
        QCOMPARE(numberOf(owner, "select Stock+strp from stock where Itemcode='C200'"),
                 5000.0 - 3 * total);
        QCOMPARE(numberOf(owner, "select Qty from Perorder where Itemcode='C200'"), 3.0 * total);
    }

    // One of two counters is killed while it saves: every invoice either counter saved is
    // whole (its header, both lines, the stock they took), and nothing of the one it was
    // saving is left; the other counter goes on to the end.
    void aCounterKilledMidSaveLeavesNothingHalf() {
        TestWorkstation owner;
        openCounterShop(owner);
        QProcess* killed = startCounter(this, owner, "COUNTER-A");
        QProcess* survivor = startCounter(this, owner, "COUNTER-B");
        QTRY_VERIFY_WITH_TIMEOUT(numberOf(owner, "select count(*) from invpar where invno>0") >= 20,
                                 120000);
        killed->kill();
        QVERIFY(killed->waitForFinished(30000));
        QVERIFY(survivor->waitForFinished(240000));
        QCOMPARE(survivor->exitCode(), 0);

        const double saved = numberOf(owner, "select count(*) from invpar where invno>0");
        QVERIFY(saved >= InvoicesPerCounter && saved < 2 * InvoicesPerCounter);
        QCOMPARE(numberOf(owner, "select count(*) from invpar p where (select count(*) from "
                                 "invoice i where i.invno=p.invno) <> 2"),
                 0.0);
        QCOMPARE(numberOf(owner, "select count(*) from invoice i where not exists (select 1 "
                                 "from invpar p where p.invno=i.invno)"),
                 0.0);
        QCOMPARE(numberOf(owner, "select Stock*10+strp from stock where Itemcode='C100'"),
                 5000.0 - saved);
        QCOMPARE(numberOf(owner, "select Stock+strp from stock where Itemcode='C200'"),
                 5000.0 - 3 * saved);
    }

    // A counter that stopped while an invoice was being typed finds it again on the next
    // start: the snapshot is in the data file under its workstation.
    void unsavedInvoiceSurvivesAStop() {
        TestWorkstation first;
        openSaveShop(first);
        {
            InvoiceSheet sheet(first.session());
            chooseAccount(sheet, 7);
            typeLine(sheet, "B200", 2);
            typeLine(sheet, "S300", 1);
            UnsavedSnapshot(first.session()).take(sheet);
        } // the counter is gone without saving

        TestWorkstation again(first.session().workstationName());
        again.joinShopOf(first);
        const UnsavedSnapshot snapshot(again.session());
        QVERIFY(snapshot.available());
        InvoiceSheet restored(again.session());
        QVERIFY(snapshot.restore(restored));
        QCOMPARE(restored.lineCount(), 2);
        QCOMPARE(restored.line(0).code, QString("B200"));
        QCOMPARE(restored.line(1).code, QString("S300"));
        QCOMPARE(restored.text(SheetBox::Account), QString("7"));

        TestWorkstation other("COUNTER-9");
        other.joinShopOf(first);
        QVERIFY(!UnsavedSnapshot(other.session()).available());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--counter") {
        QCoreApplication app(argc, argv);
        const QStringList arguments = app.arguments();
        return runCounter(locationOf(arguments.mid(4)), arguments.value(2),
                          arguments.value(3).toInt());
    }
    QCoreApplication app(argc, argv);
    ConcurrentSavesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrentsaves.moc"
