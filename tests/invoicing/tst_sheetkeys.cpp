// The sheet's key maps: where each key takes the cursor, and which keys are the window's.
#include "InvoiceShop.h"

#include "KeyTableCheck.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/SheetKeys.h"

#include <QTest>

namespace {

using Box = SheetBox;
using Outcome = SheetKeys::Outcome;

} // namespace

// Lets SheetBox and SheetKeys::Outcome be QTest data columns, read with QFETCH and compared with
// QTEST.
Q_DECLARE_METATYPE(SheetBox)
Q_DECLARE_METATYPE(SheetKeys::Outcome)

class SheetKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs deadBindings on the whole key table and expects an empty list of names back.
    void noBindingIsDead() { QCOMPARE(deadBindings(SheetKeys::table()), QStringList()); }

    // Each row gives the box holding the cursor, the key with its modifiers, the outcome
    // SheetKeys::press must return, and the box the cursor must end in.
    void keyMoves_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<Box>("cursor");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        // Keypad plus and main-keyboard plus differ only by KeypadModifier. Ctrl with keypad plus
        // gives QuickAdd, while plain Ctrl+plus is Ignored.
        const int keypadCtrl = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("account Down")
            << Box::Account << int(Qt::Key_Down) << none << Outcome::Handled << Box::Code;
        QTest::newRow("account End")
            << Box::Account << int(Qt::Key_End) << none << Outcome::Handled << Box::Password;
        QTest::newRow("account F12")
            << Box::Account << int(Qt::Key_F12) << none << Outcome::InvoiceStarted << Box::Account;
        QTest::newRow("name Enter")
            << Box::CustomerName << int(Qt::Key_Return) << none << Outcome::Handled << Box::Code;
        QTest::newRow("name Up") << Box::CustomerName << int(Qt::Key_Up) << none << Outcome::Handled
                                 << Box::Account;
        QTest::newRow("form Enter")
            << Box::Form << int(Qt::Key_Enter) << none << Outcome::Handled << Box::CustomerName;
        // On the first line of the sheet, Up in the code box leaves the grid for the customer name
        // box.
        QTest::newRow("code Up on the first line")
            << Box::Code << int(Qt::Key_Up) << none << Outcome::Handled << Box::CustomerName;
        QTest::newRow("code End") << Box::Code << int(Qt::Key_End) << none << Outcome::Handled
                                  << Box::Password;
        QTest::newRow("code F8") << Box::Code << int(Qt::Key_F8) << none << Outcome::Handled
                                 << Box::Code;
        QTest::newRow("code F1") << Box::Code << int(Qt::Key_F1) << none << Outcome::AnotherSheet
                                 << Box::Code;
        QTest::newRow("code Page Down")
            << Box::Code << int(Qt::Key_PageDown) << none << Outcome::Minimise << Box::Code;
        QTest::newRow("code Page Up")
            << Box::Code << int(Qt::Key_PageUp) << none << Outcome::Maximise << Box::Code;
        QTest::newRow("code Ctrl+keypad plus")
            << Box::Code << int(Qt::Key_Plus) << keypadCtrl << Outcome::QuickAdd << Box::Code;
        QTest::newRow("code Ctrl+plus elsewhere")
            << Box::Code << int(Qt::Key_Plus) << ctrl << Outcome::Ignored << Box::Code;
        // Ctrl+Enter in the code box is Ignored, while Ctrl+Down in the account box is Handled. A
        // held modifier blocks some bindings but not all of them.
        QTest::newRow("code Ctrl+Enter is typing")
            << Box::Code << int(Qt::Key_Return) << ctrl << Outcome::Ignored << Box::Code;
        QTest::newRow("code Shift+End") << Box::Code << int(Qt::Key_End) << int(Qt::ShiftModifier)
                                        << Outcome::Handled << Box::Password;
        QTest::newRow("account Ctrl+Down")
            << Box::Account << int(Qt::Key_Down) << ctrl << Outcome::Handled << Box::Code;
        QTest::newRow("code typing")
            << Box::Code << int(Qt::Key_A) << none << Outcome::Ignored << Box::Code;
        QTest::newRow("name Left")
            << Box::Name << int(Qt::Key_Left) << none << Outcome::Handled << Box::Code;
        QTest::newRow("name Enter on a row")
            << Box::Name << int(Qt::Key_Return) << none << Outcome::Handled << Box::Price;
        QTest::newRow("price Left")
            << Box::Price << int(Qt::Key_Left) << none << Outcome::Handled << Box::Name;
        QTest::newRow("price Enter")
            << Box::Price << int(Qt::Key_Return) << none << Outcome::Handled << Box::Quantity;
        QTest::newRow("quantity Left")
            << Box::Quantity << int(Qt::Key_Left) << none << Outcome::Handled << Box::Price;
        QTest::newRow("discount Left")
            << Box::Discount << int(Qt::Key_Left) << none << Outcome::Handled << Box::Quantity;
        QTest::newRow("discount End")
            << Box::Discount << int(Qt::Key_End) << none << Outcome::Handled << Box::Password;
        QTest::newRow("discount F12")
            << Box::Discount << int(Qt::Key_F12) << none << Outcome::InvoiceStarted << Box::Account;
        // F12 starts an invoice from the account and discount boxes, but in the item name box it
        // is Ignored.
        QTest::newRow("name F12 is typing")
            << Box::Name << int(Qt::Key_F12) << none << Outcome::Ignored << Box::Name;
        QTest::newRow("price F5 is typing")
            << Box::Price << int(Qt::Key_F5) << none << Outcome::Ignored << Box::Price;
        QTest::newRow("percent Esc")
            << Box::Percent << int(Qt::Key_Escape) << none << Outcome::Handled << Box::Code;
        QTest::newRow("password Esc")
            << Box::Password << int(Qt::Key_Escape) << none << Outcome::Handled << Box::Code;
    }
    // Each row gets a fresh sheet. The same box is given to setFocus and to press. QTEST checks
    // the outcome and the cursor against the columns, and no message may appear.
    void keyMoves() {
        QFETCH(Box, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestWorkstation ws;
        openShop(ws);
        InvoiceSheet sheet(ws.session());
        sheet.setFocus(box);
        QTEST(SheetKeys::press(sheet, box, key, Qt::KeyboardModifiers(modifiers)), "outcome");
        QTEST(sheet.focus(), "cursor");
        QCOMPARE(ws.prompter().count(), 0);
    }

    // F4 and F5 save from the code and discount boxes; nowhere else.
    void saveKeys_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("saves");
        QTest::newRow("code F5") << Box::Code << int(Qt::Key_F5) << false << 1;
        QTest::newRow("code F4") << Box::Code << int(Qt::Key_F4) << true << 1;
        QTest::newRow("discount F4") << Box::Discount << int(Qt::Key_F4) << true << 1;
        QTest::newRow("quantity F5") << Box::Quantity << int(Qt::Key_F5) << false << 0;
    }
    // RecordingSaving counts the saves the keys ask for. One typed line of A1 gives the sheet
    // something to save.
    void saveKeys() {
        QFETCH(Box, box);
        QFETCH(int, key);
        TestWorkstation ws;
        openShop(ws);
        TestItem item;
        item.code = "A1";
        item.name = "ASPIRIN";
        addItem(ws.db(), item);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeLine(sheet, "A1", 1);
        sheet.setFocus(box);
        SheetKeys::press(sheet, box, key, Qt::NoModifier);
        QTEST(saving.saves, "saves");
        // Guarded so that a row expecting no save does not read printRequested.
        if (saving.saves > 0)
            QTEST(saving.printRequested, "print");
    }
};

// Runs under a core application with no GUI application, so nothing in these tests may need one.
QTEST_GUILESS_MAIN(SheetKeysTest)
#include "tst_sheetkeys.moc"
