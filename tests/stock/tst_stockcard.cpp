// Typing a stock card: look-ups, the checks of each cell, the line's figures, the party.
#include "StockShop.h"

#include "base/NumberRule.h"

#include <QTest>

// Each slot builds its own Shop, so no test sees another test's card, rows or prompts, and the
// order the slots run in does not matter.
class StockCardTest : public QObject {
    Q_OBJECT

private:
    // The shop a test types into: a workstation with the stock shop and the card items in its
    // database, and a card opened on that workstation's session.
    struct Shop {
        TestWorkstation ws;
        // Members are built in the order they are declared, so ws exists before the card takes its
        // session; moving card above ws would hand it an unbuilt workstation.
        StockCard card{ws.session()};
        // The card is opened last, after the shop and its items are in the database. What it reads
        // on opening, such as the three filter entries and the next card number, then comes from
        // them.
        Shop() {
            openStockShop(ws);
            addCardItems(ws.db());
            card.open();
        }
        // Lists the title of every prompt shown so far, oldest first. A test can then check the
        // whole run of messages at once, and an empty list means nothing was said or asked.
        QStringList titles() {
            QStringList found;
            for (const auto& call : ws.prompter().calls())
                found << call.title;
            return found;
        }
    };

private Q_SLOTS:
    void opensOnTheNextCardNumber() {
        Shop shop;
        // With no card stored yet, the card opens as number 1.
        QCOMPARE(shop.card.cardNumberText(), QString("Card No : 1"));
        QCOMPARE(shop.card.lastCodeText(), QString("0")); // no code is a number
        // Three filter entries: a blank first entry, then one per company, each name padded and
        // followed by its company number.
        QCOMPARE(shop.card.filterEntries().size(), 3);
        QCOMPARE(shop.card.filterEntries().at(1), QString("ABBOTT      2"));
        QCOMPARE(shop.card.focus(), CardBox::PartyCode);
        // A card numbered 7 is stored behind the open card's back. The following lines show that
        // newCard reads the stored numbers again and goes one past the highest, 7 + 1 = 8.
        shop.ws.db().run("insert into StCard (Nbr, sno) values (7, 1)");
        QVERIFY(shop.card.newCard());
        QCOMPARE(shop.card.cardNumber(), 8LL);
    }

    void aKnownItemsLineComesToItsNet() {
        Shop shop;
        // The cursor is put in the cells, because the card opens in the party box.
        shop.card.setFocus(CardBox::Cell);
        shop.card.setText(CardCell::Code, "P100");
        // Enter on a known code fills the item's name, trade price and company. It then moves
        // straight to Batch, skipping the cells it filled.
        shop.card.enter();
        QCOMPARE(shop.card.focusCell(), CardCell::Batch);
        QCOMPARE(shop.card.text(CardCell::Name), QString("PANADOL 500"));
        QCOMPARE(shop.card.text(CardCell::TP), QString("100.00"));
        QCOMPARE(shop.card.companyLabel(), QString("GSK"));
        QCOMPARE(shop.card.stockLabel(), QString("Stock   : 5 + 0"));
        // A known item's company comes from the item, so the company cell cannot be changed.
        QVERIFY(shop.card.companyLocked());
        // Bonus lowers the pack's cost, the tax is on every pack: c = 0.9 * 100 * 10 / 12.
        Typed typed = knownLine("P100", "B7", "100", "10", "2");
        // 10 packs plus 2 bonus, TP 100, 10% discount and a sales tax of 5 on each pack. That
        // gives 0.9 × 100 × 10 / 12 = 75 a pack, and 12 packs at 80 each.
        typed[CardCell::Disc] = "10";
        typed[CardCell::STax] = "5";
        QVERIFY(typeLine(shop.card, typed, QDate(2027, 3, 1)));
        const CardLine& line = shop.card.line(0);
        QCOMPARE(line[CardCell::Net], QString("960.00")); // 12 * (75 + 5)
        // The stored name is put in title case: "PANADOL 500" as shown becomes "Panadol 500" on
        // the line.
        QCOMPARE(line[CardCell::Name], QString("Panadol 500"));
        // The expiry typed as 1 March 2027 is kept only as month and year.
        QCOMPARE(line[CardCell::ExpDate], QString("Mar-2027"));
        QCOMPARE(line[CardCell::Disc], QString("10.00"));
        QCOMPARE(shop.card.totalText(), QString("960.00"));
        QCOMPARE(shop.card.lineCount(), 1);
        // Taking a line moves the cursor to the empty row after it, row 1, at its Code cell, ready
        // for the next item.
        QCOMPARE(shop.card.currentLine(), 1);
        QCOMPARE(shop.card.focusCell(), CardCell::Code);
        // A line with every figure in range is taken without a single prompt.
        QVERIFY(shop.ws.prompter().calls().isEmpty());
    }

    void looseUnitsAloneMakeALine() {
        // A line with no packs and no bonus is still taken when it has loose units.
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // Three loose units of a ten-unit pack are 0.3 of a pack, so at TP 100 the line comes to
        // 30.
        QVERIFY(
            typeLine(shop.card, knownLine("P100", "B7", "100", "0", "0", "3"), QDate(2027, 3, 1)));
        QCOMPARE(shop.card.line(0)[CardCell::Net], QString("30.00")); // 0.3 * 100
    }

    // Each row puts one value in a cell of an otherwise good line and names the one prompt title
    // the card refuses it with. All four values are well-formed numbers, so these are range
    // checks, not format checks.
    void refusedEntries_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        QTest::newRow("TP zero") << int(CardCell::TP) << "0"
                                 << "TP?";
        QTest::newRow("no quantity") << int(CardCell::Stock) << "0"
                                     << "Quantity ?";
        // Zero units in a pack is refused under the title "Strip".
        QTest::newRow("units not above loose") << int(CardCell::UNT) << "0"
                                               << "Strip";
        // A company discount of 81 is refused as extra large.
        QTest::newRow("extra large discount") << int(CardCell::CpDis) << "81"
                                              << "Extra Large";
    }

    // A refused entry stores no line and shows exactly one prompt, the one the row names.
    void refusedEntries() {
        QFETCH(int, cell);
        QFETCH(QString, value);
        QFETCH(QString, title);
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        Typed typed = knownLine("P100", "B7", "100", "10");
        // QTest columns hold the cell as an int, so it is cast back to CardCell here.
        typed[CardCell(cell)] = value;
        QVERIFY(!typeLine(shop.card, typed, QDate(2027, 3, 1)));
        QCOMPARE(shop.card.lineCount(), 0);
        QCOMPARE(shop.titles(), QStringList{title});
    }

    // Each row types one malformed or out-of-range value into a number cell. The refusal is the
    // start of the message expected, not the whole message, since the messages may go on after it.
    void numberCellsTakeTheirKindOfNumber_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("value");
        // Empty when the line is taken.
        QTest::addColumn<QString>("refusal");
        // A short helper so each row fits on one line; it adds the row with its name and its three
        // columns.
        const auto row = [](const char* name, CardCell cell, const QString& value,
                            const QString& refusal) {
            QTest::newRow(name) << int(cell) << value << refusal;
        };
        // Amounts take at most two decimals, so 1.234 is refused.
        row("TP three decimals", CardCell::TP, "1.234", "The trade price (TP) must be an amount");
        // 100000000 is past the largest amount a cell takes.
        row("TP absurd", CardCell::TP, "100000000", "The trade price (TP) must be an amount");
        row("retail pasted letters", CardCell::Retail, "12abc",
            "The retail price must be an amount");
        // A comma is not taken as a decimal point.
        row("company discount comma", CardCell::CpDis, "12,5",
            "The company discount must be a percent from 0 to 100");
        row("stock decimal", CardCell::Stock, "2.5", "The stock must be a whole number");
        row("bonus negative", CardCell::Bon, "-1", "The bonus must be a whole number");
        row("loose absurd", CardCell::LUnt, "1000000", "The loose units must be a whole number");
        // Exponent notation is refused even though it parses as a number.
        row("sales tax exponent", CardCell::STax, "1e2", "The sales tax must be an amount");
        row("discount below -100", CardCell::Disc, "-101",
            "The discount must be a percent from -100 to 100");
        row("units decimal", CardCell::UNT, "10.5", "The units in a pack must be a whole number");
        // A negative discount adds to the cost. At -5 it is inside the -100 to 100 range, so the
        // line is taken.
        row("discount adding to the cost", CardCell::Disc, "-5", "");
        // Spaces around the number are ignored, and a tax with one decimal is a valid amount.
        row("sales tax cents", CardCell::STax, " 2.5 ", "");
    }

    void numberCellsTakeTheirKindOfNumber() {
        QFETCH(int, cell);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        Typed typed = knownLine("P100", "B7", "100", "10");
        // A retail price is typed so that, apart from the cell under test, the line is one the
        // card takes.
        typed[CardCell::Retail] = "120";
        typed[CardCell(cell)] = value;
        const bool taken = typeLine(shop.card, typed, QDate(2027, 3, 1));
        if (refusal.isEmpty()) {
            QVERIFY(taken);
            QVERIFY(shop.ws.prompter().calls().isEmpty());
            return;
        }
        // Every number refusal shares the one title from NumberRule; the message tells the cells
        // apart.
        QVERIFY(!taken);
        QCOMPARE(shop.card.lineCount(), 0);
        QCOMPARE(shop.titles(), QStringList{NumberRule::title()});
        QVERIFY2(shop.ws.prompter().last().text.startsWith(refusal),
                 qPrintable(shop.ws.prompter().last().text));
        // After the refusal the cursor is back on the refused cell, with its text selected and
        // left as typed, so the next key replaces it.
        QCOMPARE(shop.card.focusCell(), CardCell(cell));
        QVERIFY(shop.card.focusSelected());
        QCOMPARE(shop.card.text(CardCell(cell)), value);
    }

    // A cell left by a click or an arrow keeps the cursor too, and a line whose cells were
    // skipped is not taken with a refused number in one of them.
    void aRefusedCellIsNotLeftByAClick() {
        // The cursor is moved by focusOn, as a click would, not by Enter.
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        shop.card.setText(CardCell::Code, "P100");
        shop.card.enter();
        shop.card.focusOn(CardBox::Cell, CardCell::TP);
        shop.card.setText(CardCell::TP, "-100");
        // Leaving the refused TP for Stock is stopped: the cursor stays on TP, one number prompt
        // is shown, and the bad text remains for correction.
        shop.card.focusOn(CardBox::Cell, CardCell::Stock);
        QCOMPARE(shop.card.focusCell(), CardCell::TP);
        QCOMPARE(shop.titles(), QStringList{NumberRule::title()});
        QCOMPARE(shop.card.text(CardCell::TP), QString("-100"));
    }

    // The cursor runs Code, Batch, Retail, CpDis, then TP. A company discount of 15% on a retail
    // of 200 sets TP to 200 × 0.85 = 170.
    void theCompanyDiscountSetsTheTradePrice() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        shop.card.setText(CardCell::Code, "P100");
        shop.card.enter();
        shop.card.enter(); // batch
        QCOMPARE(shop.card.focusCell(), CardCell::Retail);
        shop.card.setText(CardCell::Retail, "200");
        shop.card.enter();
        shop.card.setText(CardCell::CpDis, "15");
        shop.card.enter();
        QCOMPARE(shop.card.focusCell(), CardCell::TP);
        QCOMPARE(shop.card.text(CardCell::TP), QString("170.00"));
        // The discount typed as 15 is written back with two decimals.
        QCOMPARE(shop.card.text(CardCell::CpDis), QString("15.00"));
    }

    void aNewItemsCodeIsUsedOnce() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // An unknown code with every cell filled in makes a new item. The company is typed by
        // name, in lower case.
        Typed fresh{{CardCell::Code, "900"}, {CardCell::Name, "NEW SYRUP"}, {CardCell::Batch, "X1"},
                    {CardCell::Cmp, "gsk"},  {CardCell::Retail, "50"},      {CardCell::TP, "40"},
                    {CardCell::Stock, "3"},  {CardCell::UNT, "1"}};
        QVERIFY(typeLine(shop.card, fresh, QDate(2027, 1, 1)));
        // The typed company "gsk" is stored as its number, 1, the number the filter shows beside
        // GSK.
        QCOMPARE(shop.card.line(0)[CardCell::Cmp], QString("1"));
        QCOMPARE(shop.card.line(0)[CardCell::Name], QString("New syrup"));
        // The new item's numeric code, typed again on the next line, is refused as "Already
        // Changed" and the cursor stays on Code.
        shop.card.setText(CardCell::Code, "900");
        shop.card.enter();
        QCOMPARE(shop.titles(), QStringList{"Already Changed"});
        QCOMPARE(shop.card.focusCell(), CardCell::Code);

        // The same new item again, under a code with letters, so its code can be tried a second
        // time.
        fresh[CardCell::Code] = "NS1";
        QVERIFY(typeLine(shop.card, fresh, QDate(2027, 1, 1)));
        shop.card.setText(CardCell::Code, "NS1");
        shop.card.enter();
        // last() is used because the "Already Changed" prompt from above is still in the list.
        QCOMPARE(shop.titles().last(), QString("Code Used"));
        QCOMPARE(shop.ws.prompter().last().text,
                 QString("Code already used for New syrup. Type a new code please."));
        QCOMPARE(shop.card.focusCell(), CardCell::Code);
    }

    void severalItemsOpenThePickerWithinTheFilter() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // "a" matches three items, so the picker opens instead of filling the line.
        shop.card.setText(CardCell::Code, "a");
        shop.card.enter();
        QCOMPARE(shop.card.focus(), CardBox::ItemPicker);
        QCOMPARE(shop.card.pickerItems().size(), 3);
        // One step down picks the second item, A2; choosing it fills the code and moves on to
        // Batch, as a typed known code does.
        shop.card.pickerDown();
        shop.card.pickerEnter();
        QCOMPARE(shop.card.text(CardCell::Code), QString("A2"));
        QCOMPARE(shop.card.focusCell(), CardCell::Batch);

        // Clears the picked line so the same letter can be typed again under a filter.
        shop.card.undoLine();
        // With the filter on company 2, only two of the three "a" items are offered.
        shop.card.chooseFilter(1); // ABBOTT, company 2
        QCOMPARE(shop.card.filterCompany(), 2);
        shop.card.setText(CardCell::Code, "a");
        shop.card.enter();
        QCOMPARE(shop.card.pickerItems().size(), 2);
        shop.card.pickerEscape();
        shop.card.chooseFilter(0);
        // The company search narrows the entries to GSK, while the blank first entry stays.
        shop.card.searchCompanies("gs");
        QCOMPARE(shop.card.filterEntries(), (QStringList{"        ", "GSK      1"}));
    }

    void linesAreDeletedAndTheCardRefreshed() {
        Shop shop;
        shop.card.setFocus(CardBox::Cell);
        // Two lines: one pack at 100 and two packs at 10, 100 + 20 = 120.
        QVERIFY(typeLine(shop.card, knownLine("P100", "B1", "100", "1"), QDate(2027, 1, 1)));
        QVERIFY(typeLine(shop.card, knownLine("A3", "B2", "10", "2"), QDate(2027, 1, 1)));
        QCOMPARE(shop.card.totalText(), QString("120.00"));
        // The cursor is on the empty third row, so there is nothing to delete, and the card says
        // so.
        shop.card.deleteLine();
        QCOMPARE(shop.titles(), QStringList{"Empty Row"});
        // Two steps up reach row 0, the P100 line.
        shop.card.moveUp();
        shop.card.moveUp();
        QCOMPARE(shop.card.currentLine(), 0);
        // The queued Yes answers the deletion question.
        shop.ws.prompter().queueAnswer(Prompter::Answer::Yes);
        shop.card.deleteLine();
        QCOMPARE(shop.card.lineCount(), 1);
        QCOMPARE(shop.card.line(0)[CardCell::Code], QString("A3"));
        // The remaining line is numbered again from 0, and the total drops to its 20.
        QCOMPARE(shop.card.line(0)[CardCell::Index], QString("0"));
        QCOMPARE(shop.card.totalText(), QString("20.00"));

        // No to the question newCard asks about the typed line leaves the card and its line as
        // they were.
        shop.ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!shop.card.newCard());
        QCOMPARE(shop.card.lineCount(), 1);
        // This time the card is cleared: no lines, the party name back to its caption, and the
        // cursor in the party box.
        QVERIFY(shop.card.newCard());
        QCOMPARE(shop.card.lineCount(), 0);
        QCOMPARE(shop.card.partyName(), QString("Party Name"));
        QCOMPARE(shop.card.focus(), CardBox::PartyCode);
    }

    void thePartyIsChosenByNameOrNumber() {
        Shop shop;
        // A payable with a fraction shows that the payable is rounded to whole rupees: 1234.6
        // becomes 1235.
        shop.ws.db().run("update topay set Amt=1234.6 where accno=5");
        shop.ws.db().run("insert into PartyNet (Accno, dat, Op, Amount) values (5, ?, 100, 0)",
                         {"2024-05-01"});
        shop.card.setPartyCodeText("5");
        shop.card.enter();
        QCOMPARE(shop.card.partyName(), QString("ALI TRADERS"));
        QCOMPARE(shop.card.payable(), 1235LL);
        // 1335 is the 1235 payable plus the 100 in the party's PartyNet row.
        QCOMPARE(shop.card.shownBalance(), 1335LL);
        QCOMPARE(shop.card.focus(), CardBox::Cell);
        // The party taken at Enter is kept as the card's old party.
        QCOMPARE(shop.card.oldParty(), 5LL);

        shop.card.setFocus(CardBox::PartyCode);
        // Text that is not a number is looked up as a name. The matches open in a list, each entry
        // a party number followed by its name.
        shop.card.setPartyCodeText("ali");
        shop.card.enter();
        QCOMPARE(shop.card.focus(), CardBox::PartyList);
        QCOMPARE(shop.card.listEntries().first(), QString("6      ALI BROTHERS"));
        // Choosing from the list writes the party's number into the code box.
        shop.card.listEnter();
        QCOMPARE(shop.card.partyCodeText(), QString("6"));

        shop.card.setFocus(CardBox::PartyCode);
        // An empty code, left by moving to the cells, becomes "0", shown as "Unknown".
        shop.card.setPartyCodeText("");
        shop.card.focusOn(CardBox::Cell);
        QCOMPARE(shop.card.partyCodeText(), QString("0"));
        QCOMPARE(shop.card.partyName(), QString("Unknown"));
    }

    // A code or name no party has is said at Enter and keeps the cursor in the box, the text
    // selected for the next keys to replace; "0" is a purchase from no party.
    void anUnknownPartyIsSaidAtEnter_data() {
        // said tells whether a "Party Not Found" prompt is expected.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("said");
        QTest::newRow("a code") << "77" << true;
        QTest::newRow("a name") << "zzz" << true;
        QTest::newRow("no party") << "0" << false;
    }

    void anUnknownPartyIsSaidAtEnter() {
        QFETCH(QString, typed);
        QFETCH(bool, said);
        Shop shop;
        shop.card.setPartyCodeText(typed);
        shop.card.enter();
        // "0" is no party and no lookup, so nothing is said and the cursor goes on to the cells.
        QCOMPARE(shop.titles(), said ? QStringList{"Party Not Found"} : QStringList{});
        if (said) {
            // The message quotes exactly what was typed.
            QVERIFY(shop.ws.prompter().last().text.contains('"' + typed + '"'));
            QCOMPARE(shop.card.focus(), CardBox::PartyCode);
            QVERIFY(shop.card.focusSelected());
            QCOMPARE(shop.card.partyCodeText(), typed);
        } else {
            QCOMPARE(shop.card.focus(), CardBox::Cell);
        }
    }

    // The cursor's cell, and a stored line's Name, Stock and Disc, each have a look of their
    // own; the heading's click lists the lines' expiries.
    void cellLooksAndExpiries() {
        // A card with no lines answers the expiry heading with a sentence instead of a list.
        Shop shop;
        using Look = StockCard::CellLook;
        QCOMPARE(shop.card.expiriesText(), QString("The card has no lines yet."));
        shop.card.setFocus(CardBox::Cell);
        // Row 0 has no stored line yet: only the cursor's cell has a look of its own.
        QCOMPARE(shop.card.cellLook(0, CardCell::Code), Look::Cursor);
        QCOMPARE(shop.card.cellLook(0, CardCell::Name), Look::Plain); // not stored yet
        QVERIFY(typeLine(shop.card, knownLine("P100", "K1", "100", "10"), QDate(2027, 3, 1)));
        QVERIFY(typeLine(shop.card, knownLine("A3", "Z9", "10", "5"), QDate(2026, 11, 1)));
        // After two lines the cursor row is 2, the empty row below them.
        QCOMPARE(shop.card.cursorRow(), 2);
        // On every stored line, Name, Stock and Disc look committed.
        for (int row : {0, 1})
            for (CardCell cell : {CardCell::Name, CardCell::Stock, CardCell::Disc})
                QCOMPARE(shop.card.cellLook(row, cell), Look::Committed);
        // The other cells of a stored line look plain.
        for (CardCell cell : {CardCell::Code, CardCell::Batch, CardCell::TP, CardCell::Net})
            QCOMPARE(shop.card.cellLook(0, cell), Look::Plain);
        QCOMPARE(shop.card.cellLook(2, CardCell::Code), Look::Cursor);
        QCOMPARE(shop.card.cellLook(2, CardCell::Name), Look::Plain);
        // Back on a stored line, its cursor cell shows the cursor.
        shop.card.moveUp();
        QCOMPARE(shop.card.cellLook(1, CardCell::Code), Look::Cursor);
        QCOMPARE(shop.card.cellLook(1, CardCell::Name), Look::Committed);
        // Nothing has the cursor's look while the cursor is in a header box.
        shop.card.setFocus(CardBox::PartyCode);
        QCOMPARE(shop.card.cellLook(1, CardCell::Code), Look::Plain);

        // One numbered line per card line, counted from 1: name, batch and month-year expiry,
        // separated by newlines with none after the last.
        QCOMPARE(shop.card.expiriesText(), QString("1  Panadol 500  Batch K1:  Mar-2027\n"
                                                   "2  Aspirin  Batch Z9:  Nov-2026"));
        // Prompts are cleared so the check below sees only the one showExpiries shows.
        shop.ws.prompter().clear();
        shop.card.showExpiries();
        QCOMPARE(shop.titles(), QStringList{"Expiry Dates"});
    }

    void theBatchBringsItsExpiry() {
        Shop shop;
        // A stored batch record for P100 in batch K9 with its expiry, so that typing that batch
        // can bring the expiry.
        shop.ws.db().run("insert into Expiry (Itemcode, Batch, Exp_Date, exp, ABC, Qty) "
                         "values ('P100', 'K9', '2026-08-01', '1-Aug-2026', '2026-08-01', 5)");
        shop.card.setFocus(CardBox::Cell);
        shop.card.setText(CardCell::Code, "P100");
        shop.card.enter();
        // Enter on a batch with a record fills ExpDate from it, as month and year.
        shop.card.setText(CardCell::Batch, "K9");
        shop.card.enter();
        QCOMPARE(shop.card.text(CardCell::ExpDate), QString("Aug-2026"));
        // With no date given, typeLine keeps the expiry the batch brought.
        QVERIFY(typeLine(shop.card, knownLine("P100", "K9", "100", "1")));
        QCOMPARE(shop.card.line(0)[CardCell::ExpDate], QString("Aug-2026"));
        // A batch without a record opens the picker two years ahead.
        QVERIFY(typeLine(shop.card, knownLine("P100", "NEW", "100", "1")));
        // May 2026 is two years on from the workstation clock's day.
        QCOMPARE(shop.card.line(1)[CardCell::ExpDate], QString("May-2026"));
    }
};

// The tests run without a GUI application; the card is driven only through its own calls.
QTEST_GUILESS_MAIN(StockCardTest)
#include "tst_stockcard.moc"
