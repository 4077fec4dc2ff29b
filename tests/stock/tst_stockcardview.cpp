// The stock card view's rules: which card shows for a number, a date or a step, and what
// its lines, labels and total read.
#include "StockCardViewShop.h"

#include "stock/StockCardView.h"

#include <QTest>

// Each slot builds its own TestWorkstation and StockCardView, so no test sees rows stored by
// another; most fill the shop with fillCardViewShop before calling open.
class StockCardViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheLastCard();
    void showsALineAsStored();
    void aNumberShowsItsCard_data();
    void aNumberShowsItsCard();
    void stepsOverUnusedNumbers_data();
    void stepsOverUnusedNumbers();
    void returnsStepThroughTheirOwnNumbers();
    void aDateShowsItsLastCard();
    void theTotalKeepsEveryCent();
    void theCursorScrollsTwelveRows();
    void aFailedReadIsSaid();
};

void StockCardViewTest::opensOnTheLastCard() {
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    // open lands on the highest stock card, 5, while highest() counts the return numbers too and
    // reads 7.
    QCOMPARE(view.number(), 5LL);
    QCOMPARE(view.highest(), 7LL); // the purchase returns reach further
    QCOMPARE(view.cardLabel(), QString("Card No : 5"));
    QCOMPARE(view.dateText(), QString("12 - 03 - 2026"));
    QCOMPARE(view.partyLine(), QString("Code : 77   Name : Unknown"));
    QCOMPARE(view.countText(), QString("2"));
    QCOMPARE(view.totalText(), QString("1250.50"));
}

void StockCardViewTest::showsALineAsStored() {
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    const CardViewLine first = view.lines().at(0);
    QCOMPARE(first.code, QString("P100"));
    QCOMPARE(first.name, QString("PANADOL 500"));
    QCOMPARE(first.price, QString("100.00"));
    QCOMPARE(first.retail, QString("120.00"));
    QCOMPARE(first.companyDiscount, QString(" "));
    QCOMPARE(first.total, QString("1000.00"));
    // A retail of 0 is kept blank, and its company discount with it.
    const CardViewLine second = view.lines().at(1);
    QCOMPARE(second.retail, QString(" "));
    QCOMPARE(second.companyDiscount, QString(" "));
    QCOMPARE(second.company, 42LL);

    // Moving the cursor makes partyLine describe the selected row: row 1 gets the default "Code :
    // 000" text, and row 0 reads "1 --- GSK".
    view.setCursor(1);
    QCOMPARE(view.partyLine(), QString("Code : 000   Name : Unknown"));
    view.setCursor(0);
    QCOMPARE(view.partyLine(), QString("1 --- GSK"));
    // partyText keeps the card's own party while partyLine follows the cursor.
    QCOMPARE(view.partyText(), QString("Code : 77   Name : Unknown"));

    // show(1) loads card 1, whose party line comes from its code 5 and its name.
    view.show(1);
    QCOMPARE(view.partyLine(), QString("Code : 5   Name : ALI TRADERS"));
}

// Each row gives the typed text, whether enterNumber accepts it, and the label and line count
// expected afterwards. Rejected text (letters, a fraction, empty) leaves card 5 and its 2 lines in
// place. Card 3 is accepted though it has no rows, so the label ends after the colon.
void StockCardViewTest::aNumberShowsItsCard_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("lines");
    QTest::newRow("a card") << "2" << true << "Card No : 2" << 1;
    QTest::newRow("spaces around") << " 1 " << true << "Card No : 1" << 1;
    QTest::newRow("no rows") << "3" << true << "Card No : " << 0;
    QTest::newRow("not a number") << "abc" << false << "Card No : 5" << 2;
    QTest::newRow("not whole") << "2.5" << false << "Card No : 5" << 2;
    QTest::newRow("empty") << "" << false << "Card No : 5" << 2;
}

void StockCardViewTest::aNumberShowsItsCard() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, label);
    QFETCH(int, lines);
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    QCOMPARE(view.enterNumber(typed), taken);
    QCOMPARE(view.cardLabel(), label);
    QCOMPARE(view.lines().size(), lines);
    // When an accepted card has no rows, the total, date and party line become empty strings
    // rather than keeping card 5's values.
    if (lines == 0) {
        QCOMPARE(view.totalText(), QString());
        QCOMPARE(view.dateText(), QString());
        QCOMPARE(view.partyLine(), QString());
    }
}

// The stock cards used here are 1, 2 and 5, and next and previous skip 3 and 4. Starting from 100,
// previous falls back to 5. At either end the step fails and the number stays where it was.
void StockCardViewTest::stepsOverUnusedNumbers_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("shown");
    QTest::newRow("down to the next") << "1" << true << true << 2;
    QTest::newRow("down over unused numbers") << "2" << true << true << 5;
    QTest::newRow("down from an unused number") << "3" << true << true << 5;
    QTest::newRow("down from the last card") << "5" << true << false << 5;
    QTest::newRow("up over unused numbers") << "5" << false << true << 2;
    QTest::newRow("up from the first card") << "1" << false << false << 1;
    QTest::newRow("up from beyond the last") << "100" << false << true << 5;
}

void StockCardViewTest::stepsOverUnusedNumbers() {
    QFETCH(QString, from);
    QFETCH(bool, down);
    QFETCH(bool, moved);
    QFETCH(int, shown);
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    view.enterNumber(from);
    QCOMPARE(down ? view.next() : view.previous(), moved);
    QCOMPARE(view.number(), (long long)shown);
    // numberText is checked only after a move, because a failed step leaves it showing the typed
    // number.
    if (moved)
        QCOMPARE(view.numberText(), QString::number(shown));
}

void StockCardViewTest::returnsStepThroughTheirOwnNumbers() {
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    // With returns on, stepping walks the return numbers, 1 then 7, and stops at 7.
    view.setReturns(true);
    view.enterNumber("1");
    QCOMPARE(view.totalText(), QString("300.00"));
    QVERIFY(view.next());
    QCOMPARE(view.number(), 7LL); // beyond the last stock card
    QVERIFY(!view.next());
    QVERIFY(view.previous());
    QCOMPARE(view.number(), 1LL);
    // The date still finds the stock cards.
    view.showDate(QDate(2026, 3, 11));
    QCOMPARE(view.number(), 2LL);
    QCOMPARE(view.totalText(), QString("1000.00"));
}

void StockCardViewTest::aDateShowsItsLastCard() {
    TestWorkstation ws;
    fillCardViewShop(ws);
    // A card 9 line stored at 18:30 on 10 March becomes the card shown for that day.
    StoredCardLine late;
    late.number = 9;
    late.date = "2026-03-10 18:30:00";
    storeCardLine(ws.db(), late);
    StockCardView view(ws.session());
    view.open();
    view.showDate(QDate(2026, 3, 10));
    QCOMPARE(view.number(), 9LL);
    // 13 March has no card, so the label is left blank and no lines show.
    view.showDate(QDate(2026, 3, 13));
    QCOMPARE(view.cardLabel(), QString("Card No : "));
    QVERIFY(view.lines().isEmpty());
    // dayText writes the day without padding and spells out the month name.
    QCOMPARE(StockCardView::dayText(QDate(2026, 3, 9)), QString("9 - March - 2026"));
}

void StockCardViewTest::theTotalKeepsEveryCent() {
    TestWorkstation ws;
    openStockShop(ws);
    StoredCardLine line;
    line.total = 1234567.89;
    storeCardLine(ws.db(), line);
    line.total = 0.01;
    storeCardLine(ws.db(), line);
    line.total = 0.005; // stored with more decimals: counted as shown
    storeCardLine(ws.db(), line);
    StockCardView view(ws.session());
    view.open();
    // 1234567.89 + 0.01 + 0.01 (0.005 shown as 0.01) = 1234567.91, so no cent is lost to floating
    // sums.
    QCOMPARE(view.totalText(), QString("1234567.91"));
}

void StockCardViewTest::theCursorScrollsTwelveRows() {
    TestWorkstation ws;
    openStockShop(ws);
    StoredCardLine line;
    for (int i = 0; i < 14; ++i)
        storeCardLine(ws.db(), line);
    StockCardView view(ws.session());
    view.open();
    QCOMPARE(view.lines().size(), 14);
    // With 14 lines, the cursor stops at the last row, 13. Showing 12 rows puts top at 13 - 12 + 1
    // = 2.
    for (int i = 0; i < 20; ++i)
        view.cursorDown();
    QCOMPARE(view.cursor(), 13);
    QCOMPARE(view.top(), 2);
    for (int i = 0; i < 13; ++i)
        QVERIFY(view.cursorUp());
    QCOMPARE(view.top(), 0);
    // Thirteen steps up bring both cursor and top back to 0. One more step returns false instead
    // of moving.
    QVERIFY(!view.cursorUp()); // back to the number box
}

void StockCardViewTest::aFailedReadIsSaid() {
    TestWorkstation ws;
    fillCardViewShop(ws);
    StockCardView view(ws.session());
    view.open();
    // Renaming StCard after open makes the next card read fail.
    ws.db().run("alter table StCard rename to StCardGone");
    view.enterNumber("1");
    QVERIFY(view.lines().isEmpty());
    // The failure is reported once through the prompter under the title "Stock Card", and the view
    // is left with no lines.
    QCOMPARE(ws.prompter().calls().size(), 1);
    QCOMPARE(ws.prompter().calls().first().title, QString("Stock Card"));
}

// The .moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(StockCardViewTest)
#include "tst_stockcardview.moc"
