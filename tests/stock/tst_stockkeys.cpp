// The stock entry form's key table: where each key takes the cursor, and what it leaves to
// the box.
#include "StockShop.h"

#include "KeyTableCheck.h"
#include "stock/StockKeys.h"

#include <QTest>

namespace {

using Outcome = StockKeys::Outcome;

} // namespace

// Registering these types with Qt's meta-type system lets QTest data columns hold them and lets
// QFETCH and QTEST read them back.
Q_DECLARE_METATYPE(CardBox)
Q_DECLARE_METATYPE(CardCell)
Q_DECLARE_METATYPE(StockKeys::Outcome)

class StockKeysTest : public QObject {
    Q_OBJECT

private:
    // A workstation with the stock shop opened, its items added and the card open. Each test
    // builds its own, so no cursor or line is carried over from another test.
    struct Shop {
        TestWorkstation ws;
        // Declared after ws, so it is built after it; ws.session() must already exist when the
        // card takes it.
        StockCard card{ws.session()};
        Shop() {
            openStockShop(ws);
            addCardItems(ws.db());
            // The card is opened last, once the shop and its items are in the database.
            card.open();
        }
        Outcome press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& typed = {}) {
            // The key is judged at the card's current box and cell, so each call sees where
            // earlier calls left the cursor.
            return StockKeys::press(card, card.focus(), card.focusCell(), key, modifiers, typed);
        }
    };

private Q_SLOTS:
    // Comparing with an empty list prints any binding names deadBindings reports when the check
    // fails.
    void noBindingIsDead() { QCOMPARE(deadBindings(StockKeys::table()), QStringList()); }

    // Keys on an empty card: where the cursor goes, and which keys are the box's typing.
    void keyMoves_data() {
        // Each row gives where the cursor starts, the key, the outcome expected and where the
        // cursor must end.
        QTest::addColumn<CardBox>("box");
        QTest::addColumn<CardCell>("cell");
        QTest::addColumn<int>("key");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<CardBox>("cursor");
        QTest::addColumn<CardCell>("cursorCell");
        using B = CardBox;
        using C = CardCell;
        // Handled means the table acted on the key; Ignored leaves it to the box, so the cursor
        // stays. For example, End in the party box jumps to the load card.
        QTest::newRow("party End") << B::PartyCode << C::Code << int(Qt::Key_End)
                                   << Outcome::Handled << B::LoadCard << C::Code;
        QTest::newRow("party typing") << B::PartyCode << C::Code << int(Qt::Key_A)
                                      << Outcome::Ignored << B::PartyCode << C::Code;
        QTest::newRow("party Down is typing") << B::PartyCode << C::Code << int(Qt::Key_Down)
                                              << Outcome::Ignored << B::PartyCode << C::Code;
        // Up from the code cell of the first line leaves the grid for the party box.
        QTest::newRow("code Up on the first line")
            << B::Cell << C::Code << int(Qt::Key_Up) << Outcome::Handled << B::PartyCode << C::Code;
        QTest::newRow("code End on an empty card")
            << B::Cell << C::Code << int(Qt::Key_End) << Outcome::Handled << B::LoadCard << C::Code;
        QTest::newRow("name End is typing")
            << B::Cell << C::Name << int(Qt::Key_End) << Outcome::Ignored << B::Cell << C::Name;
        QTest::newRow("name Home is typing")
            << B::Cell << C::Name << int(Qt::Key_Home) << Outcome::Ignored << B::Cell << C::Name;
        QTest::newRow("batch Left")
            << B::Cell << C::Batch << int(Qt::Key_Left) << Outcome::Handled << B::Cell << C::Name;
        // Left from the units cell lands on TP.
        QTest::newRow("units Left goes to TP")
            << B::Cell << C::UNT << int(Qt::Key_Left) << Outcome::Handled << B::Cell << C::TP;
        QTest::newRow("code Esc is typing")
            << B::Cell << C::Code << int(Qt::Key_Escape) << Outcome::Ignored << B::Cell << C::Code;
        QTest::newRow("load Esc") << B::LoadCard << C::Code << int(Qt::Key_Escape)
                                  << Outcome::Handled << B::Cell << C::Code;
        QTest::newRow("load End is typing") << B::LoadCard << C::Code << int(Qt::Key_End)
                                            << Outcome::Ignored << B::LoadCard << C::Code;
        QTest::newRow("paid End") << B::Paid << C::Code << int(Qt::Key_End) << Outcome::Handled
                                  << B::LoadCard << C::Code;
        QTest::newRow("paid Esc is typing")
            << B::Paid << C::Code << int(Qt::Key_Escape) << Outcome::Ignored << B::Paid << C::Code;
        // The month picker keeps its own arrows, so Left is Ignored there and the picker stays
        // focused.
        QTest::newRow("month picker Left is the picker's")
            << B::MonthPicker << C::Code << int(Qt::Key_Left) << Outcome::Ignored << B::MonthPicker
            << C::Code;
    }
    void keyMoves() {
        QFETCH(CardBox, box);
        QFETCH(CardCell, cell);
        QFETCH(int, key);
        // A new shop for each row, so every row starts on an empty card.
        Shop shop;
        shop.card.setFocus(box, cell);
        QTEST(shop.press(key), "outcome");
        QTEST(shop.card.focus(), "cursor");
        QTEST(shop.card.focusCell(), "cursorCell");
        // None of these keys may raise a prompt.
        QCOMPARE(shop.ws.prompter().count(), 0);
    }

    // The modifiers never change a key of the form; Enter on the keypad is Enter.
    void modifiersDoNotMatter() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // P100 is a known code, so Enter passes Name and stops at Batch.
        shop.card.setText(CardCell::Code, "P100");
        QCOMPARE(shop.press(Qt::Key_Enter, Qt::KeypadModifier), Outcome::Handled);
        QCOMPARE(shop.card.focusCell(), CardCell::Batch);
        // Ctrl+Left from Batch reaches Name, as plain Left does in the "batch Left" row.
        QCOMPARE(shop.press(Qt::Key_Left, Qt::ControlModifier), Outcome::Handled);
        QCOMPARE(shop.card.focusCell(), CardCell::Name);
    }

    // The item picker drops typing; its arrows, Enter and Esc are its own.
    void theItemPickerTakesOnlyItsKeys() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // "a" is not a whole code, so Return opens the item picker rather than moving on.
        shop.card.setText(CardCell::Code, "a");
        QCOMPARE(shop.press(Qt::Key_Return), Outcome::Handled);
        QCOMPARE(shop.card.focus(), CardBox::ItemPicker);
        // Swallowed: the picker eats typing and function keys, and focus stays on it.
        QCOMPARE(shop.press(Qt::Key_B), Outcome::Swallowed);
        QCOMPARE(shop.press(Qt::Key_F12), Outcome::Swallowed);
        QCOMPARE(shop.card.focus(), CardBox::ItemPicker);
        // The picker cursor moves from its first row (0) to row 1, and Return takes that item, A2.
        QCOMPARE(shop.press(Qt::Key_Down), Outcome::Handled);
        QCOMPARE(shop.card.pickerCursor(), 1);
        QCOMPARE(shop.press(Qt::Key_Return), Outcome::Handled);
        QCOMPARE(shop.card.text(CardCell::Code), QString("A2"));
        QCOMPARE(shop.card.focusCell(), CardCell::Batch);
    }

    // The party list moves within its rows and takes its choice on Enter; Esc goes back to
    // the party box.
    void thePartyListMovesWithinItsRows() {
        Shop shop;
        // "ali" matches two parties (checked below), so Return opens the list.
        shop.card.setPartyCodeText("ali");
        QCOMPARE(shop.press(Qt::Key_Return), Outcome::Handled);
        QCOMPARE(shop.card.focus(), CardBox::PartyList);
        QCOMPARE(shop.card.listEntries().size(), 2);
        // Up on row 0 is still Handled, although the cursor stays at 0.
        QCOMPARE(shop.press(Qt::Key_Up), Outcome::Handled);
        QCOMPARE(shop.card.listCursor(), 0);
        // Two Downs from row 0 stop at the last row, 1; they do not wrap.
        shop.press(Qt::Key_Down);
        shop.press(Qt::Key_Down);
        QCOMPARE(shop.card.listCursor(), 1);
        QCOMPARE(shop.press(Qt::Key_Return), Outcome::Handled);
        QCOMPARE(shop.card.partyName(), QString("ALI TRADERS"));
        QCOMPARE(shop.card.focus(), CardBox::Cell);
        QVERIFY(shop.card.listEntries().isEmpty());

        // A second pass checks Esc: the list is opened again, then dropped without a choice.
        shop.card.setFocus(CardBox::PartyCode);
        shop.card.setPartyCodeText("ali");
        shop.press(Qt::Key_Return);
        QCOMPARE(shop.press(Qt::Key_Escape), Outcome::Handled);
        QCOMPARE(shop.card.focus(), CardBox::PartyCode);
        QVERIFY(shop.card.listEntries().isEmpty());
    }

    // The month picker's Enter takes the month it shows and commits the line.
    void theMonthPickerCommitsTheLine() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        Typed typed = knownLine("P100", "B7", "100", "10");
        const QList<CardCell>& order = StockCard::entryOrder();
        // Presses Enter through the entry order, typing the known line's values where given. The
        // loop ends once focus leaves the grid.
        while (shop.card.focus() == CardBox::Cell && order.indexOf(shop.card.focusCell()) >= 0) {
            const CardCell at = shop.card.focusCell();
            if (typed.contains(at))
                shop.card.setText(at, typed.value(at));
            QCOMPARE(shop.press(Qt::Key_Return), Outcome::Handled);
            // Each Enter must move forward in the entry order, so the loop cannot go round
            // forever.
            if (shop.card.focus() == CardBox::Cell)
                QVERIFY(order.indexOf(shop.card.focusCell()) > order.indexOf(at));
        }
        QCOMPARE(shop.card.focus(), CardBox::MonthPicker);
        QCOMPARE(shop.press(Qt::Key_Return, Qt::NoModifier, "2027-03-01"), Outcome::Handled);
        QCOMPARE(shop.card.lineCount(), 1);
        QCOMPARE(shop.card.line(0)[CardCell::ExpDate], QString("Mar-2027"));
        // After the commit the cursor is back at Code, ready for the next line.
        QCOMPARE(shop.card.focusCell(), CardCell::Code);
    }

    // Esc in the units cell unlocks it; the other cells leave Esc to the box.
    void escUnlocksTheUnits() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // One P100 line is committed first, dated March 2027.
        QVERIFY(typeLine(shop.card, knownLine("P100", "B7", "100", "10"), QDate(2027, 3, 1)));
        shop.card.setText(CardCell::Code, "P100");
        // Lists every stop that Enter makes on the new P100 line, checking each one in turn. Only
        // Stock is given a value ("1"); the other cells keep what the form put there.
        for (CardCell cell :
             {CardCell::Code, CardCell::Batch, CardCell::Retail, CardCell::CpDis, CardCell::TP,
              CardCell::Stock, CardCell::Bon, CardCell::LUnt, CardCell::STax, CardCell::Disc}) {
            QCOMPARE(shop.card.focusCell(), cell);
            if (cell == CardCell::Stock)
                shop.card.setText(cell, "1");
            shop.press(Qt::Key_Return);
        }
        // After Disc the cursor reaches the units cell, which is locked at that point.
        QCOMPARE(shop.card.focusCell(), CardCell::UNT);
        QVERIFY(shop.card.unitsLocked());
        QCOMPARE(shop.press(Qt::Key_Escape), Outcome::Handled);
        QVERIFY(!shop.card.unitsLocked());
    }
};

// Builds a main that runs the tests under QCoreApplication, without any widget application.
QTEST_GUILESS_MAIN(StockKeysTest)
#include "tst_stockkeys.moc"
