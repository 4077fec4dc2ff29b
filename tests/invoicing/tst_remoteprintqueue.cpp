// The remote print queue: queueing, the serving tick, the printout as the local one, two
// serving workstations.
#include "SaveShop.h"

#include "RecordingPrinterPort.h"
#include "base/EventLog.h"
#include "base/IsoDateText.h"
#include "base/LockWait.h"
#include "data/DataFile.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/OverallDiscount.h"
#include "invoicing/RemotePrintQueue.h"
#include "invoicing/RemotePrintServer.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace {

// How long a workstation waits for another counter's write lock, on either engine.
class WaitUpTo final : public LockWait {
public:
    explicit WaitUpTo(int ms) : ms(ms) {}
    bool keepWaiting(int waitedMs) override { return waitedMs < ms; }

private:
    int ms;
};

RemotePrintQueue::PortFactory into(PrinterPort& port) {
    return [&port] { return std::make_unique<ForwardingPort>(port); };
}

// One whole serving on this thread: the entry taken, its printout written, the entry ended.
// Gives the invoice printed; throws with the reason when it did not print.
std::optional<long long> serveHere(const RemotePrintQueue& queue) {
    std::optional<RemotePrintQueue::Claim> claim = queue.claim();
    if (!claim)
        return std::nullopt;
    const std::optional<QString> failure = claim->text ? claim->text->write() : claim->failure;
    queue.finish(claim->entry, !failure);
    if (failure)
        throw std::runtime_error(
            RemotePrintQueue::notPrintedText(claim->entry.invoice, *failure).toStdString());
    return claim->entry.stored ? std::optional<long long>(claim->entry.invoice) : std::nullopt;
}

// Saves a counter sale of the given lines; gives its number.
long long saveInvoice(TestWorkstation& ws, const QList<std::pair<QString, int>>& lines) {
    InvoiceSaveFlow saving(ws.session(), [] { return std::unique_ptr<PrinterPort>(); });
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    for (const auto& [code, quantity] : lines)
        typeLine(sheet, code, quantity);
    saving.save(sheet, false);
    return sheet.invoiceNumber();
}

// Prints through another port while it prints: the other workstation's tick comes in the
// middle of this one's.
class InterleavingPort final : public PrinterPort {
public:
    explicit InterleavingPort(std::function<void()> during) : during(std::move(during)) {}
    bool print(const QByteArray& bytes) override {
        during();
        kept.append(bytes);
        return true;
    }
    QString error() const override { return {}; }
    QList<QByteArray> kept;

private:
    std::function<void()> during;
};

// A printer that hangs until the test lets it go, as a USB printer that blocks does.
class BlockingPort final : public PrinterPort {
public:
    bool print(const QByteArray& bytes) override {
        thread = QThread::currentThread();
        reached.release();
        // Not for ever: written on the window's thread, it would fail the test, not hang it.
        letGo.tryAcquire(1, 30000);
        kept.append(bytes);
        return true;
    }
    QString error() const override { return {}; }

    QSemaphore reached;
    QSemaphore letGo;
    QThread* thread = nullptr;
    QList<QByteArray> kept;
};

} // namespace

class RemotePrintQueueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A file from before entries were taken gains the columns at start and its waiting entry
    // prints.
    void olderTableGainsTheTakenColumns() {
        if (TestWorkstation::onServer())
            QSKIP("An older layout exists in data files only: a server's shop is made whole");
        TestWorkstation ws;
        openSaveShop(ws);
        const long long number = saveInvoice(ws, {{"P100", 1}});
        ws.db().run("drop table RemPrint");
        ws.db().run("create table RemPrint (Sno INTEGER, LC INTEGER, NBR INTEGER, CRT TEXT(250), "
                    "USR TEXT(50))");
        ws.db().run("insert into RemPrint (Sno, LC, NBR) values (1, 1, ?)", {number});
        DataFile::prepare(ws.db());
        RecordingPrinterPort port;
        QCOMPARE(serveHere(RemotePrintQueue(ws.session(), into(port))),
                 std::optional<long long>(number));
        QCOMPARE(port.printouts().size(), 1);
        QCOMPARE(numberOf(ws, "select count(*) from RemPrint"), 0.0);
    }

    void oneInvoicePerTickInQueueOrder() {
        TestWorkstation ws;
        openSaveShop(ws);
        const long long first = saveInvoice(ws, {{"P100", 1}});
        const long long second = saveInvoice(ws, {{"B200", 1}});
        RecordingPrinterPort port;
        const RemotePrintQueue queue(ws.session(), into(port));
        QVERIFY(queue.enqueue(second));
        QVERIFY(queue.enqueue(first));
        QCOMPARE(column(ws, "select sno || ':' || LC || ':' || NBR from RemPrint order by sno"),
                 (QStringList{"1:1:" + QString::number(second), "2:1:" + QString::number(first)}));

        QCOMPARE(serveHere(queue), std::optional<long long>(second));
        QCOMPARE(port.printouts().size(), 1);
        QCOMPARE(column(ws, "select NBR from RemPrint"), QStringList{QString::number(first)});
        QCOMPARE(serveHere(queue), std::optional<long long>(first));
        QCOMPARE(serveHere(queue), std::nullopt);
        QCOMPARE(port.printouts().size(), 2);
        QCOMPARE(numberOf(ws, "select count(*) from RemPrint"), 0.0);
    }

    void remoteWorkstationLeavesTheQueue() {
        TestWorkstation ws;
        openSaveShop(ws);
        MachineFolder(ws.session().folders().machine())
            .writeLine(MachineFolder::PrintLocation, "1");
        RecordingPrinterPort port;
        const RemotePrintQueue queue(ws.session(), into(port));
        queue.enqueue(saveInvoice(ws, {{"P100", 1}}));
        QVERIFY(!serveHere(queue));
        QVERIFY(port.printouts().isEmpty());
        QCOMPARE(numberOf(ws, "select count(*) from RemPrint"), 1.0);
    }

    void refusedPrintoutStaysQueued() {
        TestWorkstation ws;
        openSaveShop(ws);
        RecordingPrinterPort port;
        port.failWith("off line");
        const RemotePrintQueue queue(ws.session(), into(port));
        queue.enqueue(saveInvoice(ws, {{"P100", 1}}));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, serveHere(queue));
        // Put back, free for the next tick of any serving workstation.
        QCOMPARE(numberOf(ws, "select count(*) from RemPrint where TKN is null"), 1.0);
    }

    // An entry whose invoice is not in the file would otherwise hold the head of the queue.
    void entryOfAMissingInvoiceIsDropped() {
        TestWorkstation ws;
        openSaveShop(ws);
        RecordingPrinterPort port;
        const RemotePrintQueue queue(ws.session(), into(port));
        queue.enqueue(404);
        const long long real = saveInvoice(ws, {{"P100", 1}});
        queue.enqueue(real);
        QVERIFY(!serveHere(queue));
        QCOMPARE(serveHere(queue), std::optional<long long>(real));
        QCOMPARE(port.printouts().size(), 1);
    }

    // A counter without a printer queues an invoice with a discount and a long name; the
    // serving workstation prints it byte for byte as it prints the invoice itself, in each of
    // its text styles.
    void queuePrintsAsTheLocalPrinter_data() {
        QTest::addColumn<int>("style");
        for (int style = 0; style <= 4; ++style)
            QTest::addRow("style %d", style) << style;
    }
    void queuePrintsAsTheLocalPrinter() {
        QFETCH(int, style);
        TestWorkstation server("COUNTER-1");
        openSaveShop(server);
        setOption(server, 1, "CITY PHARMACY");
        setOption(server, 49, "1"); // the previous-reference block
        setOption(server, 51, "0"); // direct printing
        addItem(server.db(), item("L400", "PANADOL EXTRA STRENGTH TABLETS 500MG BOX"));
        server.session().kept().printStyle = style;
        server.session().kept().endingHeight = 1;
        TestWorkstation counter("COUNTER-2");
        counter.joinShopOf(server);
        const MachineFolder folder(counter.session().folders().machine());
        folder.ensure();
        folder.writeLine(MachineFolder::PrintLocation, "1");
        InvoiceSaveFlow saving(counter.session(), [] { return std::unique_ptr<PrinterPort>(); });
        InvoiceSheet sheet(counter.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "L400", 2);
        typeLine(sheet, "B200", 2);
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        type(sheet, SheetBox::Amount, "4");
        QVERIFY(sheet.leaveAmount());
        sheet.requestSave(true);
        QVERIFY(sheet.saved());
        QCOMPARE(numberOf(server, "select count(*) from RemPrint"), 1.0);

        RecordingPrinterPort queued;
        QCOMPARE(serveHere(RemotePrintQueue(server.session(), into(queued))),
                 std::optional<long long>(sheet.invoiceNumber()));
        RecordingPrinterPort local;
        InvoicePrintout(server.session(), into(local), nullptr).print(sheet.invoiceNumber());

        QCOMPARE(queued.printouts().size(), 1);
        QCOMPARE(local.printouts().size(), 1);
        QVERIFY(queued.last().contains("CITY PHARMACY"));
        QCOMPARE(queued.last(), local.last());
    }

    // Two serving workstations: the second one's tick in the middle of the first one's
    // printing finds the first entry taken and prints the next, and nothing prints twice.
    void twoServersNeverPrintOneEntryTwice() {
        TestWorkstation a("COUNTER-1");
        openSaveShop(a);
        WaitUpTo wait(50);
        TestWorkstation b("COUNTER-2");
        b.joinShopOf(a);
        MachineFolder(b.session().folders().machine()).ensure();
        // The second workstation gives up waiting for the write lock at once.
        b.session().setLockWait(&wait);
        const long long one = saveInvoice(a, {{"P100", 1}});
        const long long two = saveInvoice(a, {{"B200", 1}});
        RecordingPrinterPort portB;
        const RemotePrintQueue queueB(b.session(), into(portB));
        std::optional<long long> duringB;
        InterleavingPort portA([&] { duringB = serveHere(queueB); });
        const RemotePrintQueue queueA(a.session(), into(portA));
        queueA.enqueue(one);
        queueA.enqueue(two);

        QCOMPARE(serveHere(queueA), std::optional<long long>(one));
        QCOMPARE(duringB, std::optional<long long>(two));
        QCOMPARE(portB.printouts().size(), 1);
        QCOMPARE(portA.kept.size(), 1);

        // Nothing is left to print for either.
        QCOMPARE(serveHere(queueB), std::nullopt);
        QCOMPARE(serveHere(queueA), std::nullopt);
        QCOMPARE(numberOf(a, "select count(*) from RemPrint"), 0.0);
    }

    // Two serving workstations and printers that block or fail. While one counter's printer
    // blocks, the other saves at once and serves the next entry; a refused printout puts
    // its entry back for the other server; an entry of a workstation that died while
    // printing is taken again after a while. Every entry prints once, none is lost.
    void twoServersWithPrintersThatBlockOrFail() {
        TestWorkstation a("COUNTER-1");
        openSaveShop(a);
        WaitUpTo wait(0);
        TestWorkstation b("COUNTER-2");
        b.joinShopOf(a);
        MachineFolder(b.session().folders().machine()).ensure();
        // The second workstation never waits for the write lock.
        b.session().setLockWait(&wait);
        const long long one = saveInvoice(a, {{"P100", 1}});
        const long long two = saveInvoice(a, {{"B200", 1}});
        const long long three = saveInvoice(a, {{"P100", 2}});
        RecordingPrinterPort portB;
        const RemotePrintQueue queueB(b.session(), into(portB));
        std::optional<long long> duringA;
        InterleavingPort blocking([&] {
            const Database db = b.db();
            WriteTransaction transaction(db);
            db.run("update invpar set DSC=DSC where invno=?", {one});
            transaction.commit();
            duringA = serveHere(queueB);
        });
        const RemotePrintQueue queueA(a.session(), into(blocking));
        for (const long long invoice : {one, two, three})
            QVERIFY(queueA.enqueue(invoice));

        QCOMPARE(serveHere(queueA), std::optional<long long>(one));
        QCOMPARE(duringA, std::optional<long long>(two));

        RecordingPrinterPort refusing;
        refusing.failWith("off line");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 serveHere(RemotePrintQueue(a.session(), into(refusing))));
        QCOMPARE(numberOf(a, "select count(*) from RemPrint where TKN is null"), 1.0);
        QCOMPARE(serveHere(queueB), std::optional<long long>(three));

        // COUNTER-1 took the entry and was ended before it printed.
        QVERIFY(queueA.enqueue(one));
        a.db().run("update RemPrint set TKN=?, TKT=?",
                   {a.session().workstationTag(), IsoDateText::of(a.clock().now())});
        QCOMPARE(serveHere(queueB), std::nullopt);
        b.clock().advanceSeconds(RemotePrintQueue::AbandonedAfterSecs + 1);
        QCOMPARE(serveHere(queueB), std::optional<long long>(one));

        QCOMPARE(blocking.kept.size(), 1);
        QVERIFY(refusing.printouts().isEmpty());
        QCOMPARE(portB.printouts().size(), 3);
        QCOMPARE(numberOf(a, "select count(*) from RemPrint"), 0.0);
    }

    // The serving counter's printer hangs: its window goes on (its events are handled, the
    // tick has returned), another counter saves at once and serves the next entries, and the
    // hanging counter takes nothing more, nor does the other take its entry while the printer
    // is within its time to answer. Once the printer lets go, its entry is printed once and
    // removed.
    void blockedPrinterHoldsUpNoWindow() {
        TestWorkstation a("COUNTER-1");
        openSaveShop(a);
        WaitUpTo wait(0);
        TestWorkstation b("COUNTER-2");
        b.joinShopOf(a);
        MachineFolder(b.session().folders().machine()).ensure();
        // A lock held anywhere would refuse the second counter's save at once.
        b.session().setLockWait(&wait);
        const long long one = saveInvoice(a, {{"P100", 1}});
        const long long two = saveInvoice(a, {{"B200", 1}});
        const RemotePrintQueue queue(a.session(), {});
        QVERIFY(queue.enqueue(one));
        QVERIFY(queue.enqueue(two));
        QStringList said;
        const auto say = [&said](const QString& text) { said << text; };
        BlockingPort blocking;
        RemotePrintServer serverA(a.session(), into(blocking), say);
        QSignalSpy endedA(&serverA, &RemotePrintServer::ended);
        RecordingPrinterPort portB;
        RemotePrintServer serverB(b.session(), into(portB), say);
        QSignalSpy endedB(&serverB, &RemotePrintServer::ended);

        serverA.tick();
        QVERIFY(blocking.reached.tryAcquire(1, 10000));
        QVERIFY(blocking.thread != QThread::currentThread());
        bool handled = false;
        QTimer::singleShot(0, this, [&handled] { handled = true; });
        QTRY_VERIFY(handled);
        const long long three = saveInvoice(b, {{"P100", 2}});
        QCOMPARE(numberOf(a, "select count(*) from invpar where invno=?", {three}), 1.0);
        serverB.tick();
        QTRY_COMPARE(endedB.count(), 1);
        QCOMPARE(endedB.last(), (QVariantList{two, true}));

        QVERIFY(queue.enqueue(three));
        serverA.tick();
        QVERIFY(serverA.busy());
        QCOMPARE(column(a, "select NBR from RemPrint where TKN is null"),
                 QStringList{QString::number(three)});
        a.clock().advanceSeconds(RemotePrintServer::AnswerLimitSecs - 1);
        b.clock().advanceSeconds(RemotePrintServer::AnswerLimitSecs - 1);
        serverA.tick();
        serverB.tick();
        QTRY_COMPARE(endedB.count(), 2);
        QCOMPARE(endedB.last(), (QVariantList{three, true}));
        serverB.tick();
        QVERIFY(!serverB.busy());
        QCOMPARE(endedB.count(), 2);
        QCOMPARE(endedA.count(), 0);

        blocking.letGo.release();
        QTRY_COMPARE(endedA.count(), 1);
        QCOMPARE(endedA.last(), (QVariantList{one, true}));
        QVERIFY(!serverA.busy());
        QCOMPARE(blocking.kept.size(), 1);
        QCOMPARE(portB.printouts().size(), 2);
        QCOMPARE(numberOf(a, "select count(*) from RemPrint"), 0.0);
        QVERIFY(said.isEmpty());
    }

    // A printer that never answers: within its time the entry stays this workstation's and
    // the status bar says what it prints; past it the entry goes back to the queue with the
    // reason, said and logged, another counter prints it, and this one takes nothing more
    // until its printer answers, which is said too, since the invoice may have printed twice.
    void anUnansweredPrinterIsGivenUp() {
        TestWorkstation a("COUNTER-1");
        openSaveShop(a);
        EventLog log(a.session().folders().logs(), a.session().workstationName());
        a.session().setLog(&log);
        TestWorkstation b("COUNTER-2");
        b.joinShopOf(a);
        MachineFolder(b.session().folders().machine()).ensure();
        const long long one = saveInvoice(a, {{"P100", 1}});
        const long long two = saveInvoice(a, {{"B200", 1}});
        const RemotePrintQueue queue(a.session(), {});
        QVERIFY(queue.enqueue(one));
        QStringList said;
        BlockingPort blocking;
        RemotePrintServer serverA(a.session(), into(blocking),
                                  [&said](const QString& text) { said << text; });
        QSignalSpy endedA(&serverA, &RemotePrintServer::ended);
        QSignalSpy states(&serverA, &RemotePrintServer::stateChanged);
        RecordingPrinterPort portB;
        RemotePrintServer serverB(b.session(), into(portB), {});
        QSignalSpy endedB(&serverB, &RemotePrintServer::ended);

        serverA.tick();
        QVERIFY(blocking.reached.tryAcquire(1, 10000));
        QCOMPARE(serverA.state(), QString("Print queue: printing invoice %1").arg(one));
        a.clock().advanceSeconds(RemotePrintServer::AnswerLimitSecs - 1);
        serverA.tick();
        QVERIFY(serverA.printing());
        QCOMPARE(serverA.state(),
                 QString("Print queue: printing invoice %1, the printer has taken %2 s so far")
                     .arg(one)
                     .arg(RemotePrintServer::AnswerLimitSecs - 1));
        serverB.tick();
        QCOMPARE(endedB.count(), 0);

        a.clock().advanceSeconds(1);
        serverA.tick();
        QVERIFY(!serverA.busy());
        QCOMPARE(endedA.count(), 1);
        QCOMPARE(endedA.last(), (QVariantList{one, false}));
        const QString givenUp = QString("Invoice %1 was not printed (the printer did not answer "
                                        "within %2 seconds); it was put back in the print queue.")
                                    .arg(one)
                                    .arg(RemotePrintServer::AnswerLimitSecs);
        QCOMPARE(said, QStringList{givenUp});
        QFile logged(log.path());
        QVERIFY(logged.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(logged.readAll()).contains("\tfailure\t" + givenUp));
        QVERIFY2(serverA.state().startsWith("Print queue: not served, the printer has not "
                                            "answered since "),
                 qPrintable(serverA.state()));
        serverB.tick();
        QTRY_COMPARE(endedB.count(), 1);
        QCOMPARE(endedB.last(), (QVariantList{one, true}));

        QVERIFY(queue.enqueue(two));
        serverA.tick();
        QVERIFY(!serverA.busy());
        QCOMPARE(column(a, "select NBR from RemPrint where TKN is null"),
                 QStringList{QString::number(two)});

        blocking.letGo.release();
        QTRY_COMPARE(said.size(), 2);
        QVERIFY2(said.last().startsWith(
                     QString("Invoice %1 came out of the printer after all").arg(one)) &&
                     said.last().contains("did not print twice"),
                 qPrintable(said.last()));
        QCOMPARE(serverA.state(), QString());
        QCOMPARE(states.last().first().toString(), QString());
        blocking.letGo.release();
        serverA.tick();
        QTRY_COMPARE(endedA.count(), 2);
        QCOMPARE(endedA.last(), (QVariantList{two, true}));
        QCOMPARE(numberOf(a, "select count(*) from RemPrint"), 0.0);
        a.session().setLog(nullptr);
    }

    // The printout comes out while another counter holds the write lock: the entry's end
    // does not wait for it, takes no other entry meanwhile, and is recorded on a later tick.
    void endComesBackWhileAnotherCounterSaves() {
        TestWorkstation a("COUNTER-1");
        openSaveShop(a);
        TestWorkstation b("COUNTER-2");
        b.joinShopOf(a);
        const long long one = saveInvoice(a, {{"P100", 1}});
        const long long two = saveInvoice(a, {{"B200", 1}});
        const RemotePrintQueue queue(a.session(), {});
        QVERIFY(queue.enqueue(one));
        QVERIFY(queue.enqueue(two));
        QStringList said;
        BlockingPort blocking;
        RemotePrintServer server(a.session(), into(blocking),
                                 [&said](const QString& text) { said << text; });
        QSignalSpy ended(&server, &RemotePrintServer::ended);
        server.tick();
        QVERIFY(blocking.reached.tryAcquire(1, 10000));

        auto saving = std::make_unique<WriteTransaction>(b.db());
        blocking.letGo.release();
        QTRY_VERIFY(!server.printing());
        QVERIFY(server.busy());
        server.tick();
        QCOMPARE(ended.count(), 0);
        QCOMPARE(numberOf(a, "select count(*) from RemPrint where TKN is null"), 1.0);
        saving.reset();

        server.tick();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.last(), (QVariantList{one, true}));
        QCOMPARE(column(a, "select NBR from RemPrint where TKN is null"),
                 QStringList{QString::number(two)});
        QCOMPARE(blocking.kept.size(), 1);
        QVERIFY(said.isEmpty());
    }

    // A printer that refuses, or an invoice that cannot be read whole: the entry goes back
    // to the queue on every tick, the failure is said once, and nothing half printed comes
    // out. Once it can print, the entry prints once and leaves the queue.
    void failureSaidOnceEntryPutBack_data() {
        QTest::addColumn<QString>("broken"); // what breaks: the printer or a table read
        QTest::newRow("printer refuses") << "printer";
        QTest::newRow("payment unreadable") << "CashinHand";
        QTest::newRow("address unreadable") << "customer";
    }
    void failureSaidOnceEntryPutBack() {
        QFETCH(QString, broken);
        TestWorkstation ws;
        openSaveShop(ws);
        const long long number = saveInvoice(ws, {{"P100", 1}});
        RecordingPrinterPort port;
        QVERIFY(RemotePrintQueue(ws.session(), {}).enqueue(number));
        if (broken == "printer")
            port.failWith("The printer queue SHOP did not take the printout.");
        else
            ws.db().run(QString("alter table %1 rename to Hidden").arg(broken));
        QStringList said;
        RemotePrintServer server(ws.session(), into(port),
                                 [&said](const QString& text) { said << text; });
        QSignalSpy ended(&server, &RemotePrintServer::ended);

        for (int tick = 1; tick <= 3; ++tick) {
            server.tick();
            QTRY_COMPARE(ended.count(), tick);
            QCOMPARE(ended.last(), (QVariantList{number, false}));
            QCOMPARE(numberOf(ws, "select count(*) from RemPrint where TKN is null"), 1.0);
        }
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QString("The print queue was not served: Invoice %1 "
                                                 "was not printed (")
                                             .arg(number)),
                 qPrintable(said.first()));
        QVERIFY2(said.first().contains(broken == "printer" ? "SHOP did not take" : broken),
                 qPrintable(said.first()));
        QVERIFY(port.printouts().isEmpty());

        port.failWith({});
        if (broken != "printer")
            ws.db().run(QString("alter table Hidden rename to %1").arg(broken));
        server.tick();
        QTRY_COMPARE(ended.count(), 4);
        QCOMPARE(ended.last(), (QVariantList{number, true}));
        QCOMPARE(port.printouts().size(), 1);
        QCOMPARE(numberOf(ws, "select count(*) from RemPrint"), 0.0);
    }
};

QTEST_GUILESS_MAIN(RemotePrintQueueTest)
#include "tst_remoteprintqueue.moc"
