// The invoice sheet as the main window holds it: leaving it, the snapshot button, the count
// of open sheets and the invoice number kept on activation.
#include "InvoiceShop.h"

#include "data/WriteTransaction.h"
#include "invoicing/UnsavedSnapshot.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"

#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

// Looks a button up by object name. qFatal stops the whole test run, so a renamed button shows up
// at once instead of as a later null dereference.
QPushButton* button(QWidget& host, const char* name) {
    auto* found = host.findChild<QPushButton*>(name);
    if (!found)
        qFatal("No button %s", name);
    return found;
}

// Opens the shop and adds item A1, which every typeLine call below uses.
void shopWithItem(TestWorkstation& ws) {
    openShop(ws);
    addItem(ws.db(), {.code = "A1", .name = "ASPIRIN"});
}

} // namespace

class SheetHostTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the sheet's state, the queued answer and the expected result. For example,
    // "unsaved, No" types a line, leaves it unsaved, answers No, expects one question, and expects
    // the sheet to stay open.
    void exitAsksWhileNotSaved_data() {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // An empty sheet closes without asking even though it was never saved.
        QTest::newRow("empty sheet")
            << false << false << int(Prompter::Answer::No) << false << true;
        QTest::newRow("saved invoice")
            << true << true << int(Prompter::Answer::No) << false << true;
        QTest::newRow("unsaved, No") << true << false << int(Prompter::Answer::No) << true << false;
        QTest::newRow("unsaved, Yes")
            << true << false << int(Prompter::Answer::Yes) << true << true;
    }

    void exitAsksWhileNotSaved() {
        QFETCH(bool, withLine);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        TestWorkstation ws;
        shopWithItem(ws);
        // Shared by every host built from it. count() is the number of sheets it still counts as
        // open.
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        host.show();
        // Once the host is shown, the shared count holds this one sheet.
        QCOMPARE(sheets->count(), 1);
        if (withLine)
            typeLine(host.sheet(), "A1", 2);
        if (saved)
            host.sheet().markSaved();
        ws.prompter().clear();
        // The answer is kept as an int in the data table and turned back into a Prompter::Answer
        // here. It is used only if a question is asked.
        ws.prompter().queueAnswer(Prompter::Answer(answer));
        button(host, "exitButton")->click();
        // Rows with asked false expect no prompt at all, so the queued answer stays unused.
        QCOMPARE(ws.prompter().count(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(ws.prompter().last().text,
                     QString("This invoice is not saved. Do you want to exit?"));
            QCOMPARE(ws.prompter().last().title, QString("NOT Saved !"));
            QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
        }
        QCOMPARE(host.isVisible(), !closed);
        QCOMPARE(sheets->count(), closed ? 0 : 1);
        // A sheet that stays open puts the cursor back in the code box.
        if (!closed)
            QCOMPARE(host.sheet().focus(), SheetBox::Code);
    }

    // A bill saved on credit whose "Save This" is pending: "&Exit" (and any close) asks once;
    // No keeps the sheet.
    void exitAsksWhilePaymentPending() {
        TestWorkstation ws;
        shopWithItem(ws);
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        host.show();
        typeLine(host.sheet(), "A1", 2);
        // Marked saved but with a payment pending, so the question comes from the pending payment
        // and not from the unsaved check.
        host.sheet().markSaved();
        host.sheet().setPaymentPending(true);
        ws.prompter().clear();

        ws.prompter().queueAnswer(Prompter::Answer::No);
        button(host, "exitButton")->click();
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, InvoiceSheet::pendingPaymentText());
        QVERIFY(host.isVisible());

        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(host, "exitButton")->click();
        // The prompter is not cleared between the two clicks, so 2 means each click asked exactly
        // once.
        QCOMPARE(ws.prompter().count(), 2);
        QVERIFY(!host.isVisible());
        QCOMPARE(sheets->count(), 0);
    }

    void sheetsCountThemselvesOut() {
        TestWorkstation ws;
        shopWithItem(ws);
        auto sheets = std::make_shared<OpenSheets>();
        auto first = std::make_unique<InvoiceSheetHost>(ws.session(), sheets);
        settleDayStart(*first);
        InvoiceSheetHost second(ws.session(), sheets);
        settleDayStart(second);
        // The second host takes its number from the shared count: " Customer - 2" in the title and
        // "2 of 5" on the button.
        QCOMPARE(second.windowTitle(), QString(" Customer - 2"));
        QCOMPARE(button(second, "newSheetButton")->text(), QString("New Customer (2 of 5)"));
        // Destroying a host that was never closed still takes it off the shared count.
        first.reset(); // gone without being closed
        QCOMPARE(sheets->count(), 1);
        second.close();
        // A second close of the same host leaves the count at 0 and does not take it off again.
        second.close();
        QCOMPARE(sheets->count(), 0);
    }

    void unsavedInvoiceButton() {
        TestWorkstation ws;
        shopWithItem(ws);
        auto sheets = std::make_shared<OpenSheets>();
        {
            // This host lives only in this block. The snapshot of its line of 4 × A1 must outlast
            // it and be offered by the next host.
            InvoiceSheetHost host(ws.session(), sheets);
            settleDayStart(host);
            QVERIFY(!button(host, "unsavedButton")->isEnabled());
            typeLine(host.sheet(), "A1", 4);
            host.takeSnapshot();
        }
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        QPushButton* unsaved = button(host, "unsavedButton");
        QVERIFY(unsaved->isEnabled());
        // A tick while the kept snapshot still exists leaves the button enabled.
        host.tick();
        QVERIFY(unsaved->isEnabled());
        unsaved->click();
        QCOMPARE(host.sheet().lineCount(), 1);
        QCOMPARE(host.sheet().line(0).quantity, 4);
        // Once the snapshot has been brought back onto the sheet, the next tick turns the button
        // off.
        host.tick();
        QVERIFY(!unsaved->isEnabled());
    }

    // A timer whose statements fail (here its table is gone) keeps running: it says so once,
    // not on every tick, and the next tick after the cause is gone does its work.
    void timersSayAFailureOnceAndTryAgain_data() {
        // The "table" column names the table the timer writes to. Renaming it away makes the
        // timer's statements fail. The "said" column is the start of the message expected for that
        // failure.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("said");
        QTest::newRow("snapshot") << "LastInv"
                                  << "The unsaved invoice was not kept";
        QTest::newRow("number check") << "NWLog"
                                      << "The invoice number was not checked";
    }

    void timersSayAFailureOnceAndTryAgain() {
        QFETCH(QString, table);
        QFETCH(QString, said);
        TestWorkstation ws;
        shopWithItem(ws);
        auto sheets = std::make_shared<OpenSheets>();
        addItem(ws.db(), {.code = "B2", .name = "BRUFEN"});
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        typeLine(host.sheet(), "A1", 3);
        // Chooses which timer call the tick lambda makes: the snapshot or the number check.
        const bool snapshot = table == "LastInv";
        auto tick = [&] { snapshot ? host.takeSnapshot() : host.checkNumber(); };
        ws.prompter().clear();
        ws.db().run(QString("alter table %1 rename to Gone").arg(table));
        // Two failing ticks give one message. The second failure is not said again.
        tick();
        tick();
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY2(ws.prompter().last().text.startsWith(said), qPrintable(ws.prompter().last().text));
        // The message names the data file in use, as ws.dataFile() gives it.
        QVERIFY(ws.prompter().last().text.contains(ws.dataFile()));

        ws.db().run(QString("alter table Gone rename to %1").arg(table));
        // After the table is restored, the tick adds no message. For the snapshot, a row in
        // LastInv shows that it did its work.
        tick();
        QCOMPARE(ws.prompter().count(), 1);
        if (snapshot)
            QCOMPARE(ws.db().value("select count(*) from LastInv").toInt(), 1);
        // Once a tick got through, a new failure is said again.
        ws.db().run(QString("alter table %1 rename to Gone").arg(table));
        // In the snapshot case a new line goes onto the sheet before the next failing tick.
        if (snapshot)
            typeLine(host.sheet(), "B2", 1);
        tick();
        // The count rising to 2 shows the one-message rule starts over after a tick that got
        // through.
        QCOMPARE(ws.prompter().count(), 2);
    }

    // While another counter holds the write lock the sheet's timers do not wait for it: they
    // give up at once without a word, and the next tick does the work.
    void timersDoNotWaitForAnotherCountersLock() {
        TestWorkstation ws;
        shopWithItem(ws);
        // A second workstation on the same shop. Its open write transaction holds the lock while
        // both timers run.
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        host.activated();
        typeLine(host.sheet(), "A1", 3);
        ws.prompter().clear();
        // Filtered by this workstation's tag, so rows written by COUNTER-2 never count.
        const QString mine("select count(*) from LastInv where compN=?");
        // Built in place on the other counter's database. It stays open until held->commit().
        std::optional<WriteTransaction> held(std::in_place, other.db());
        host.checkNumber();
        host.takeSnapshot();
        QCOMPARE(ws.prompter().count(), 0);
        // Both timers returned with no message and wrote no snapshot row while the lock was held.
        QCOMPARE(ws.db().value(mine, {ws.session().workstationTag()}).toInt(), 0);
        held->commit();
        host.takeSnapshot();
        QCOMPARE(ws.db().value(mine, {ws.session().workstationTag()}).toInt(), 1);
        QCOMPARE(ws.prompter().count(), 0);
    }

    void activationReservesUnlessAmending() {
        TestWorkstation ws;
        shopWithItem(ws);
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        host.activated();
        const QVariant reserved =
            ws.db().value("select InvNo from NWLog where compN=?", {ws.session().workstationTag()});
        QVERIFY(reserved.isValid());
        QCOMPARE(host.sheet().invoiceNumber(), reserved.toLongLong());

        // With a loaded invoice marked active, neither activation nor the number check replaces
        // the number 42 set by hand.
        host.sheet().loadedInvoice().active = true;
        host.sheet().setInvoiceNumber(42);
        host.activated();
        host.checkNumber();
        QCOMPARE(host.sheet().invoiceNumber(), 42LL);
    }
};

QTEST_MAIN(SheetHostTest)
#include "tst_sheethost.moc"
