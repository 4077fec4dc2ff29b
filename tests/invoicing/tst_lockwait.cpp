// A save that meets another counter's write lock: it shows that it waits, it can be given
// up without writing anything, and it goes through once the other counter is done.
#include "SaveShop.h"

#include "base/LockWait.h"
#include "data/TimerTick.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>
#include <functional>
#include <optional>

namespace {

// Stands in for the waiting window: records the calls and answers as the test says.
class ScriptedLockWait final : public LockWait {
public:
    bool keepWaiting(int waitedMs) override {
        ++calls;
        return answer(waitedMs);
    }
    std::function<bool(int)> answer;
    int calls = 0;
};

} // namespace

class LockWaitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveWaitsForAnotherCounter_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("the other counter finishes") << false;
        QTest::newRow("cancelled") << true;
    }
    void aSaveWaitsForAnotherCounter() {
        QFETCH(bool, cancelled);
        TestWorkstation ws;
        openSaveShop(ws);
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 2);
        const QStringList before = everythingSaved(ws);

        // The other counter in the middle of a save of its own.
        std::optional<WriteTransaction> held(std::in_place, other.db());
        ScriptedLockWait wait;
        bool tickRan = false;
        bool tickDone = true;
        wait.answer = [&](int waitedMs) {
            // While the save waits, a timer of the window stays away from the file.
            tickDone = TimerTick(ws.session(), "The tick").run([&] { tickRan = true; });
            if (waitedMs < 50)
                return true;
            if (cancelled)
                return false;
            held->commit();
            return true;
        };
        ws.session().setLockWait(&wait);

        const bool saved = saving.save(sheet, false);
        ws.session().setLockWait(nullptr);

        QVERIFY(wait.calls > 1);
        QVERIFY(!tickRan);
        QVERIFY(!tickDone);
        QCOMPARE(saved, !cancelled);
        if (cancelled) {
            held.reset();
            QCOMPARE(everythingSaved(ws), before);
            QCOMPARE(ws.prompter().last().title, InvoicePosting::errorTitle());
            QVERIFY2(ws.prompter().last().text.contains("in use by another counter"),
                     qPrintable(ws.prompter().last().text));
            QVERIFY(!sheet.saved());
            // Given up, the sheet saves once the other counter is done.
            QVERIFY(saving.save(sheet, false));
        }
        QCOMPARE(numberOf(ws, "select count(*) from invoice"), 1.0);
    }
};

QTEST_GUILESS_MAIN(LockWaitTest)
#include "tst_lockwait.moc"
