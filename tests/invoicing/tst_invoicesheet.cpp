// Item entry on the invoice sheet, typed into the logic as the window passes the keys.
#include "InvoiceShop.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "invoicing/InvoiceNumberReservation.h"
#include "invoicing/InvoiceSheet.h"

#include <QTest>

namespace {

using Box = SheetBox;

} // namespace

// Each slot builds a fresh TestWorkstation, opens the shop, seeds items or customers, and drives
// an InvoiceSheet through the calls made on Enter, on leaving a box or on moving. It then checks
// the boxes, focus, lines, figures and the prompts recorded by ws.prompter(). Answers to yes/no
// prompts are queued before the call that asks.
class InvoiceSheetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typesAWholeInvoice() {
        TestWorkstation ws;
        openShop(ws);
        // Option 61 at "1" makes the discount box take the item's FDISC, as discountFromTheData
        // checks; here it gives BRUFEN its 5 percent.
        setOption(ws, 61, "1");
        addCustomer(ws.db(), 7, "AKRAM TRADERS", 150, "MILL ROAD");
        TestItem panadol = item("P100", "PANADOL 500");
        // A pack price of 120 for 10 units with a pack cost of 80 gives a unit price of 12.00 and
        // a unit cost of 8.
        panadol.stp = 120;
        panadol.unt = 10;
        panadol.perpr = 80;
        addItem(ws.db(), panadol);
        TestItem brufen = item("B200", "BRUFEN SYRUP");
        brufen.stp = 50;
        brufen.stax = 2;
        brufen.perpr = 40;
        brufen.fdisc = 5;
        addItem(ws.db(), brufen);

        InvoiceSheet sheet(ws.session());
        // A new sheet starts in the account box.
        QCOMPARE(sheet.focus(), Box::Account);
        type(sheet, Box::Account, "7");
        sheet.enterAccount();
        QCOMPARE(sheet.text(Box::CustomerName), QString("AKRAM TRADERS"));
        QCOMPARE(sheet.address(), QString("MILL ROAD"));
        QCOMPARE(sheet.customerTitle(), QString("INVOICE FOR AKRAM TRADERS"));
        QCOMPARE(sheet.previousBalanceText(), QString("150.00"));
        QCOMPARE(sheet.accountNumber(), 7);
        QCOMPARE(sheet.focus(), Box::Code);

        // "pan" is a name prefix, not a code. With one match, the item is taken directly and focus
        // jumps to the price box.
        type(sheet, Box::Code, "pan");
        sheet.enterCode();
        QCOMPARE(sheet.focus(), Box::Price);
        // The fields run code, name, price, quantity, tax, discount and net; quantity and net stay
        // empty until the line is completed.
        QCOMPARE(sheet.rowTexts(0),
                 (RowTexts{"P100", "PANADOL 500", "12.00", "", "0.00", "0", ""}));
        // changedRow stays true from the code lookup until Enter in the discount box completes the
        // line.
        QVERIFY(sheet.changedRow());
        sheet.enterPrice();
        type(sheet, Box::Quantity, "5");
        sheet.enterQuantity();
        QCOMPARE(sheet.focus(), Box::Discount);
        // Focus lands on the discount with its text selected, so typing replaces it.
        QVERIFY(sheet.focusSelected());
        sheet.enterDiscount();
        QVERIFY(!sheet.changedRow());
        QCOMPARE(sheet.lineCount(), 1);
        QCOMPARE(sheet.currentLine(), 1);
        QCOMPARE(sheet.focus(), Box::Code);
        // The net is 5 x 12.00 = 60 with no tax, and the profit is 60 - 5 x 8 = 20.
        QCOMPARE(sheet.line(0).net, 60.0);
        QCOMPARE(sheet.line(0).profit, 20.0);
        QCOMPARE(sheet.line(0).unitCost, 8.0);
        QCOMPARE(sheet.rowTexts(0).discount, QString("0.00"));

        typeLine(sheet, "B200", 2);
        QCOMPARE(sheet.lineCount(), 2);
        // For BRUFEN, 2 x 50 = 100 less 5 percent is 95; adding tax of 2 x 2 = 4 gives a net of
        // 99.00.
        QCOMPARE(sheet.rowTexts(1),
                 (RowTexts{"B200", "BRUFEN SYRUP", "50.00", "2", "2.00", "5.00", "99.00"}));
        // Profit leaves the tax out: 95 - 2 x 40 = 15.
        QCOMPARE(sheet.line(1).profit, 15.0);
        QCOMPARE(sheet.rowIndicator(), QString("2 / 2"));
        // Row 2 is the empty row after the two lines and takes entry; row 3 below it is disabled.
        QVERIFY(sheet.rowEnabled(2));
        QVERIFY(!sheet.rowEnabled(3));
        // Gross is 60 + 99 = 159, profit is 20 + 15 = 35, and the running quantity is 5 + 2 = 7.
        QCOMPARE(sheet.figures().grossText(), QString("159.00"));
        QCOMPARE(sheet.figures().profitText(), QString("35.00"));
        QCOMPARE(sheet.runningQuantity(), 7);
        QCOMPARE(sheet.marker(), InvoiceSheet::Marker::Changed);
        QVERIFY(sheet.saveThisEnabled());

        // A 10 percent overall discount on the 159 gross is 15.90, leaving 143.10 net. The
        // discount also comes off the profit: 35 - 15.90 = 19.10.
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, Box::Percent, "10");
        sheet.leavePercent();
        QCOMPARE(sheet.figures().discountText(), QString("15.90"));
        QCOMPARE(sheet.figures().netAmountText(), QString("143.10"));
        QCOMPARE(sheet.figures().profitText(), QString("19.10"));
        QCOMPARE(sheet.focus(), Box::Code);
        // The whole entry must run without a single prompt.
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    // Quantities are units: the row shows the price and tax of one unit of the pack.
    void unitPricesFromPackPrices_data() {
        QTest::addColumn<double>("stp");
        QTest::addColumn<QVariant>("unt");
        QTest::addColumn<QVariant>("stax");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("stock");
        // Price and tax are divided by UNT: 125 / 10 = 12.50 and 5 / 10 = 0.50. Stock in units is
        // STOCK x UNT + STRP, so 3 x 10 + 3 = 33.
        QTest::newRow("pack of 10") << 125.0 << QVariant(10) << QVariant(5.0) << "12.50"
                                    << "0.50"
                                    << "Stock  :33";
        // 10 / 3 and 1 / 3 round to 3.33 and 0.33, and the stock is 3 x 3 + 3 = 12.
        QTest::newRow("pack of 3") << 10.0 << QVariant(3) << QVariant(1.0) << "3.33"
                                   << "0.33"
                                   << "Stock  :12";
        // With UNT empty or zero, a pack counts as one unit, so the pack prices show as they are
        // and the stock is 3 x 1 + 3 = 6.
        QTest::newRow("empty UNT counts 1") << 125.0 << QVariant() << QVariant(5.0) << "125.00"
                                            << "5.00"
                                            << "Stock  :6";
        QTest::newRow("zero UNT counts 1") << 125.0 << QVariant(0) << QVariant(5.0) << "125.00"
                                           << "5.00"
                                           << "Stock  :6";
        // An empty STAX reads as no tax, while the price is still divided by 10.
        QTest::newRow("empty tax") << 125.0 << QVariant(10) << QVariant() << "12.50"
                                   << "0.00"
                                   << "Stock  :33";
    }
    void unitPricesFromPackPrices() {
        QFETCH(double, stp);
        QFETCH(QVariant, unt);
        QFETCH(QVariant, stax);
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("X1", "XYLO DROPS");
        made.stp = stp;
        made.unt = unt;
        made.stax = stax;
        // STOCK and STRP are both 3 in every row, so only UNT changes the stock text.
        made.stock = 3;
        made.strp = 3;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "X1");
        sheet.enterCode();
        QTEST(sheet.text(Box::Price), "price");
        QTEST(sheet.text(Box::Tax), "tax");
        QTEST(sheet.information().stockText(), "stock");
    }

    void discountFromTheData_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QVariant>("fdisc");
        QTest::addColumn<QString>("discount");
        // With option 61 at "1", a kept FDISC shows as stored, unformatted ("7.5"), and with none
        // kept the box shows "13". With option "0", the box shows 0.00 whether FDISC is kept or
        // not.
        QTest::newRow("from data") << "1" << QVariant(7.5) << "7.5";
        QTest::newRow("from data, none kept") << "1" << QVariant() << "13";
        QTest::newRow("zero") << "0" << QVariant(7.5) << "0.00";
        QTest::newRow("zero, none kept") << "0" << QVariant() << "0.00";
    }
    void discountFromTheData() {
        QFETCH(QString, option);
        QFETCH(QVariant, fdisc);
        TestWorkstation ws;
        openShop(ws);
        setOption(ws, 61, option);
        TestItem made = item("D1", "DISPRIN");
        made.fdisc = fdisc;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "D1");
        sheet.enterCode();
        QTEST(sheet.text(Box::Discount), "discount");
    }

    void doubleEntry_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("refused");
        // Option 5 at "N" refuses a second line for an item already on the sheet, and "Y" allows
        // it. escapeCode in the code box lets the next entry through.
        QTest::newRow("do not allow") << "N" << false << true;
        QTest::newRow("do not allow, Esc first") << "N" << true << false;
        QTest::newRow("allow") << "Y" << false << false;
    }
    void doubleEntry() {
        QFETCH(QString, option);
        QFETCH(bool, escape);
        QFETCH(bool, refused);
        TestWorkstation ws;
        openShop(ws);
        setOption(ws, 5, option);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 1);
        QCOMPARE(sheet.lineCount(), 1);

        if (escape)
            sheet.escapeCode();
        // "asp" finds ASPIRIN by name, so the duplicate is caught after a name lookup too.
        type(sheet, Box::Code, "asp");
        sheet.enterCode();
        QCOMPARE(sheet.changedRow(), !refused);
        if (refused) {
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(
                ws.prompter().last().text,
                QString("Item Name ASPIRIN code : A1 already entered. Make changes to that one"));
            QCOMPARE(ws.prompter().last().title, QString("Double Entry"));
            // After the refusal, the code box is reset and selected so a different code can be
            // typed.
            QCOMPARE(sheet.text(Box::Code), QString()); // the new line's stored code
            QCOMPARE(sheet.focus(), Box::Code);
            QVERIFY(sheet.focusSelected());
        } else {
            QCOMPARE(ws.prompter().count(), 0);
            QCOMPARE(sheet.text(Box::Code), QString("A1"));
            // Completing the second line makes two lines of the same item.
            sheet.enterPrice();
            type(sheet, Box::Quantity, "2");
            sheet.enterQuantity();
            sheet.enterDiscount();
            QCOMPARE(sheet.lineCount(), 2);
            QVERIFY(!sheet.skipDoubleEntry()); // a completed line clears the Esc
        }
    }

    // Codes that differ only in letter case are one code to the data file, but a line may
    // keep an older spelling of it (a loaded or restored invoice).
    void doubleEntryComparesExactlyInTheCodeBoxAndCaseBlindInTheList() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("AB1", "ALPHA"));
        addItem(ws.db(), item("Z9", "ALPHAMOL"));
        SheetLine kept;
        kept.code = "ab1";
        kept.name = "ALPHA";
        kept.quantity = 1;
        kept.price = kept.net = 10;
        InvoiceSheet sheet(ws.session());
        sheet.restoreLines({kept});

        // A code found alone is compared exactly against the line codes, so "AB1" is no double
        // entry against the kept "ab1".
        type(sheet, Box::Code, "AB1");
        sheet.enterCode(); // found alone: "AB1" is not "ab1"
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(sheet.changedRow());
        QCOMPARE(sheet.text(Box::Name), QString("ALPHA"));
        sheet.undoRow();

        type(sheet, Box::Code, "ALPHA");
        sheet.enterCode(); // ALPHA and ALPHAMOL: the list
        QCOMPARE(sheet.listMode(), LookupList::Mode::Items);
        QCOMPARE(sheet.focus(), Box::ListCode);
        // A pick from the list is compared ignoring case, so ALPHA with code AB1 matches the
        // line's "ab1". The refusal names the line's spelling, and the row stays unchanged.
        sheet.listEnter();
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text,
                 QString("Item Name ALPHA code : ab1 already entered. Make changes to that one"));
        QCOMPARE(sheet.listMode(), LookupList::Mode::Items); // the list stays open
        QVERIFY(!sheet.changedRow());
        QCOMPARE(sheet.text(Box::Code), QString());
        // The second list row is ALPHAMOL; picking it closes the list and moves on to the price.
        sheet.listDown();
        sheet.listEnter();
        QCOMPARE(sheet.listMode(), LookupList::Mode::None);
        QCOMPARE(sheet.text(Box::Code), QString("Z9"));
        QCOMPARE(sheet.focus(), Box::Price);
    }

    void stockPermission_data() {
        QTest::addColumn<QString>("negativeStock");
        QTest::addColumn<bool>("returnInvoice");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("asks");
        // With option 9 at "0", quantities beyond stock need permission; "1" sells freely, and a
        // return invoice never asks. The stock here is 1 pack of 10 plus 1 loose unit = 11 units,
        // so 12 asks and 11 does not.
        QTest::newRow("on permission") << "0" << false << 12 << true;
        QTest::newRow("on permission, all the stock") << "0" << false << 11 << false;
        QTest::newRow("direct invoicing") << "1" << false << 12 << false;
        QTest::newRow("return invoice") << "0" << true << 12 << false;
    }
    void stockPermission() {
        QFETCH(QString, negativeStock);
        QFETCH(bool, returnInvoice);
        QFETCH(int, quantity);
        QFETCH(bool, asks);
        TestWorkstation ws;
        openShop(ws);
        setOption(ws, 9, negativeStock);
        TestItem made = item("S1", "SALBUTAMOL");
        made.stock = 1;
        made.unt = 10;
        made.strp = 1;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());
        if (returnInvoice)
            sheet.toggleReturn();
        ws.prompter().clear();
        type(sheet, Box::Code, "S1");
        sheet.enterCode();
        type(sheet, Box::Quantity, QString::number(quantity));
        // An answer of No to the stock prompt keeps focus on the selected quantity so a new figure
        // can be typed.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        sheet.enterQuantity();
        QCOMPARE(ws.prompter().count(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(ws.prompter().last().text,
                     QString("The existing stock has only 11 items. Do yuou want to continue?"));
            QCOMPARE(ws.prompter().last().title, QString("Insufficient Stock"));
            QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(sheet.focus(), Box::Quantity);
            QVERIFY(sheet.focusSelected());
            sheet.enterQuantity(); // Yes this time
        }
        // Whether or not a prompt came, the sheet ends in the discount box.
        QCOMPARE(sheet.focus(), Box::Discount);
    }

    void quantityEntryRefusals() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        InvoiceSheet sheet(ws.session());
        // A quantity entered before any code is refused and wiped, and focus goes back to the
        // code.
        type(sheet, Box::Quantity, "4");
        sheet.enterQuantity();
        QCOMPARE(ws.prompter().last().text, QString("Enter Code, Please!"));
        QCOMPARE(ws.prompter().last().title, QString("Code ?"));
        QCOMPARE(sheet.text(Box::Quantity), QString());
        QCOMPARE(sheet.focus(), Box::Code);

        type(sheet, Box::Code, "A1");
        sheet.enterCode();
        sheet.enterPrice();
        // Leaving an empty quantity box writes 0, and Enter on 0 is refused with a prompt while
        // focus stays in the quantity box.
        sheet.leaveQuantity();
        QCOMPARE(sheet.text(Box::Quantity), QString("0"));
        sheet.enterQuantity();
        QCOMPARE(ws.prompter().last().text, QString("Enter the stock, Please!"));
        QCOMPARE(ws.prompter().last().title, QString("Stock ?"));
        QCOMPARE(sheet.focus(), Box::Quantity);

        // With the stock rows deleted, Enter on a quantity gives no prompt; the box is cleared and
        // focus returns to the code.
        ws.db().run("delete from stock");
        type(sheet, Box::Quantity, "2");
        const int said = ws.prompter().count();
        sheet.enterQuantity();
        QCOMPARE(ws.prompter().count(), said);
        QCOMPARE(sheet.text(Box::Quantity), QString());
        QCOMPARE(sheet.focus(), Box::Code);
    }

    void highestLineDiscount_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("completed");
        // 90 percent is the highest line discount accepted, and 90.01 is refused.
        QTest::newRow("90 accepted") << "90" << true;
        QTest::newRow("90.01 refused") << "90.01" << false;
    }
    void highestLineDiscount() {
        QFETCH(QString, discount);
        QFETCH(bool, completed);
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("A1", "ASPIRIN");
        // A cost of 0 keeps the loss prompt out of the way.
        made.perpr = 0;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 1, discount);
        QCOMPARE(sheet.lineCount(), completed ? 1 : 0);
        if (completed) {
            // The 10.00 price that item() gives, less 90 percent, leaves a net of 1.00.
            QCOMPARE(sheet.line(0).net, 1.0);
            return;
        }
        QCOMPARE(ws.prompter().last().text, QString("Extra high discount??????"));
        QCOMPARE(ws.prompter().last().title, QString("Extra High !!"));
        // The refused discount is cleared, and the line stays open in the discount box.
        QCOMPARE(sheet.text(Box::Discount), QString());
        QCOMPARE(sheet.focus(), Box::Discount);
        QVERIFY(sheet.changedRow());
    }

    void netAndProfit_data() {
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<bool>("lossAsked");
        QTest::addColumn<QString>("profit");
        // At a cost of 8, 3 x 10 less 10 percent is 27 and the profit is 27 - 24 = 3. At a cost of
        // 9 the profit is 27 - 27 = 0, and a zero margin is asked about as a loss.
        QTest::newRow("cost 8") << 8.0 << false << "3.00";
        QTest::newRow("cost 9: margin 0") << 9.0 << true << "0.00";
    }
    void netAndProfit() {
        QFETCH(double, unitCost);
        QFETCH(bool, lossAsked);
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("N1", "NEXUM");
        made.stp = 10;
        made.stax = 0.5;
        made.perpr = unitCost;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());

        // The queued No refuses the line, so it is not added until the next Enter in the discount
        // box.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        typeLine(sheet, "N1", 3, "10");
        QCOMPARE(ws.prompter().count(), lossAsked ? 1 : 0);
        if (lossAsked) {
            QCOMPARE(ws.prompter().last().text,
                     QString("You have LOSS = 0 in this item. Do you want to continue?"));
            QCOMPARE(ws.prompter().last().title, QString("LOSS In item Sale"));
            QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(sheet.lineCount(), 0);
            QCOMPARE(sheet.focus(), Box::Discount);
            QVERIFY(sheet.focusSelected());
            sheet.enterDiscount(); // Yes
        }
        QCOMPARE(sheet.lineCount(), 1);
        // The net is 27 plus 3 x 0.50 tax = 28.50; the tax does not enter the profit.
        QCOMPARE(sheet.rowTexts(0).net, QString("28.50"));
        QCOMPARE(sheet.rowTexts(0).discount, QString("10.00"));
        QTEST(Rounding::formatted(sheet.line(0).profit, 2), "profit");
    }

    void lossIsShownAsTheAmountLost() {
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("L1", "LOSSY");
        made.stp = 10;
        made.perpr = 12.5;
        addItem(ws.db(), made);
        InvoiceSheet sheet(ws.session());
        ws.prompter().queueAnswer(Prompter::Answer::No);
        // The sale is 2 x 10 = 20 against a cost of 2 x 12.5 = 25, and the prompt shows the 5 lost
        // without a sign.
        typeLine(sheet, "L1", 2, "0");
        QCOMPARE(ws.prompter().last().text,
                 QString("You have LOSS = 5 in this item. Do you want to continue?"));
    }

    // Amounts with two decimals round halves away from zero; a balance rounded to two
    // decimals rounds them to even.
    void roundingAtTheHalves_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("net");
        // 1.25 less 10 percent is 1.125, which becomes 1.13. 24.69 less 50 percent is 12.345,
        // which becomes 12.35. 0.01 less 50 percent is 0.005, which becomes 0.01. In each case the
        // half rounds up.
        QTest::newRow("1.125 up") << 1.25 << "10"
                                  << "1.13";
        QTest::newRow("12.345 up") << 24.69 << "50"
                                   << "12.35";
        QTest::newRow("0.005 up") << 0.01 << "50"
                                  << "0.01";
    }
    void roundingAtTheHalves() {
        QFETCH(double, price);
        QFETCH(QString, discount);
        TestWorkstation ws;
        openShop(ws);
        TestItem made = item("R1", "ROUND");
        made.stp = price;
        made.perpr = 0;
        addItem(ws.db(), made);
        // Cost 0 is set on the item above so no loss prompt comes.
        addCustomer(ws.db(), 9, "HALF", 10.125);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Account, "9");
        sheet.enterAccount();
        // The balance of 10.125 shows as 10.12, rounded to even.
        QCOMPARE(sheet.previousBalanceText(), QString("10.12"));
        type(sheet, Box::Code, "R1");
        sheet.enterCode();
        // The price is typed with three decimals and passed through Enter and leave before the
        // quantity.
        type(sheet, Box::Price, QString::number(price, 'f', 3));
        sheet.enterPrice();
        sheet.leavePrice();
        type(sheet, Box::Quantity, "1");
        sheet.enterQuantity();
        type(sheet, Box::Discount, discount);
        sheet.enterDiscount();
        QTEST(sheet.rowTexts(0).net, "net");
    }

    void leavingBoxes() {
        TestWorkstation ws;
        openShop(ws);
        InvoiceSheet sheet(ws.session());
        // Leaving an empty account box makes the invoice a counter sale on account 1.
        sheet.leaveAccount();
        QCOMPARE(sheet.text(Box::Account), QString("1"));
        QCOMPARE(sheet.text(Box::CustomerName), QString("Counter Sale"));
        QVERIFY(sheet.counterSale());
        type(sheet, Box::Code, "ZZ");
        sheet.leaveCode(); // no name on the row: the code goes
        QCOMPARE(sheet.text(Box::Code), QString());
        type(sheet, Box::Price, "7.5");
        // Leaving the price box formats it to two decimals.
        sheet.leavePrice();
        QCOMPARE(sheet.text(Box::Price), QString("7.50"));
    }

    void customerChoice() {
        TestWorkstation ws;
        openShop(ws);
        addCustomer(ws.db(), 12, "SAEED", 99.5);
        addCustomer(ws.db(), 13, "SABIR", -20);
        InvoiceSheet sheet(ws.session());

        // Account 1000 has no customer, so the typed name is cleared and entry still moves on to
        // the code.
        type(sheet, Box::Account, "1000");
        type(sheet, Box::CustomerName, "WALK IN");
        sheet.enterAccount();
        QCOMPARE(sheet.text(Box::CustomerName), QString());
        QCOMPARE(sheet.focus(), Box::Code);

        sheet.setFocus(Box::Account);
        type(sheet, Box::Account, "xyz");
        sheet.enterAccount(); // none found: nothing happens
        QCOMPARE(sheet.focus(), Box::Account);
        QCOMPARE(sheet.listMode(), LookupList::Mode::None);

        // "sa" matches both names, so the customer list opens, sorted by name.
        type(sheet, Box::Account, "sa");
        sheet.enterAccount();
        QCOMPARE(sheet.listMode(), LookupList::Mode::Customers);
        QCOMPARE(
            sheet.lookupList().heading(),
            QString(" Acc No        Name                                                        "
                    " Address"));
        QCOMPARE(sheet.lookupList().rowTexts(0).code, QString("13")); // by name: SABIR first
        sheet.listDown();
        // The balance changes after the list opens; the pick reads the customer again, so 120.456
        // shows as 120.46.
        ws.db().run("update customer set Balance = 120.456 where accno = 12");
        sheet.listEnter();
        QCOMPARE(sheet.listMode(), LookupList::Mode::None);
        QCOMPARE(sheet.text(Box::Account), QString("12"));
        QCOMPARE(sheet.text(Box::CustomerName), QString("SAEED"));
        QCOMPARE(sheet.previousBalanceText(), QString("120.46")); // read again
        QCOMPARE(sheet.accountNumber(), 12);
        QCOMPARE(sheet.focus(), Box::Code);

        // An exact account number loads directly, and a negative balance keeps its sign.
        type(sheet, Box::Account, "13");
        sheet.enterAccount();
        QCOMPARE(sheet.text(Box::CustomerName), QString("SABIR"));
        QCOMPARE(sheet.previousBalanceText(), QString("-20.00"));
    }

    void navigationScrollsPastTheEleventhRow() {
        TestWorkstation ws;
        openShop(ws);
        for (int i = 0; i < 12; ++i)
            addItem(ws.db(), item(QString("C%1").arg(i, 2, 10, QChar('0')),
                                  QString("ITEM %1").arg(i, 2, 10, QChar('0'))));
        InvoiceSheet sheet(ws.session());
        for (int i = 0; i < 10; ++i)
            typeLine(sheet, QString("C%1").arg(i, 2, 10, QChar('0')), 1);
        QCOMPARE(sheet.firstVisibleLine(), 0);
        QCOMPARE(sheet.cursorRow(), 10);
        QVERIFY(sheet.rowEnabled(10));
        typeLine(sheet, "C10", 1); // the 11th line: the sheet scrolls
        QCOMPARE(sheet.lineCount(), 11);
        QCOMPARE(sheet.firstVisibleLine(), 1);
        QCOMPARE(sheet.cursorRow(), 10);
        QCOMPARE(sheet.rowTexts(9).code, QString("C10"));
        QCOMPARE(sheet.rowTexts(10), RowTexts());
        typeLine(sheet, "C11", 1);
        QCOMPARE(sheet.firstVisibleLine(), 2);

        sheet.moveToFirstLine();
        QCOMPARE(sheet.currentLine(), 0);
        QCOMPARE(sheet.firstVisibleLine(), 0);
        QCOMPARE(sheet.text(Box::Code), QString("C00"));
        // The indicator shows the current line plus 1, over the line count.
        QCOMPARE(sheet.rowIndicator(), QString("1 / 12"));
        sheet.moveUp(); // from the first line's code box to the customer name
        QCOMPARE(sheet.focus(), Box::CustomerName);
        sheet.setFocus(Box::Quantity);
        for (int i = 0; i < 11; ++i)
            sheet.moveDown();
        QCOMPARE(sheet.currentLine(), 11);
        QCOMPARE(sheet.firstVisibleLine(), 1);
        QCOMPARE(sheet.cursorRow(), 10);
        QCOMPARE(sheet.focus(), Box::Quantity);
        // The information panel follows the current line; an item from item() shows a stock of
        // 100.
        QCOMPARE(sheet.information().stockText(), QString("Stock  :100"));

        sheet.moveToLastLine();
        QCOMPARE(sheet.currentLine(), 12);
        QCOMPARE(sheet.firstVisibleLine(), 2);
        QCOMPARE(sheet.text(Box::Code), QString());
        sheet.moveDown(); // nothing below the empty line
        QCOMPARE(sheet.currentLine(), 12);
        for (int i = 0; i < 11; ++i)
            sheet.moveUp();
        QCOMPARE(sheet.currentLine(), 1);
        QCOMPARE(sheet.firstVisibleLine(), 1);
        QCOMPARE(sheet.cursorRow(), 0);
    }

    void incompleteChangesHoldTheCursorUntilUndone() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        addItem(ws.db(), item("B1", "BRUFEN"));
        InvoiceSheet sheet(ws.session());
        // Four units at the 10.00 price give the 40.00 net restored further down.
        typeLine(sheet, "A1", 4);
        sheet.moveUp();
        QCOMPARE(sheet.currentLine(), 0);
        // Typing another code over a completed line marks the row changed and clears its net.
        type(sheet, Box::Code, "B1");
        sheet.enterCode();
        QCOMPARE(sheet.text(Box::Name), QString("BRUFEN"));
        QCOMPARE(sheet.text(Box::Net), QString()); // an existing line's net is cleared
        sheet.moveDown();
        QCOMPARE(ws.prompter().last().text,
                 QString("You have Changed in this row. Please complete it with Enter in "
                         "Discount\nPress F10 TWICE to undo changes"));
        QCOMPARE(ws.prompter().last().title, QString("Incomplete Changes"));
        QCOMPARE(sheet.currentLine(), 0);

        // undoRow puts back the line's stored values and clears the change mark.
        sheet.undoRow();
        QVERIFY(!sheet.changedRow());
        QCOMPARE(sheet.focus(), Box::Code);
        QCOMPARE(sheet.rowTexts(0),
                 (RowTexts{"A1", "ASPIRIN", "10.00", "4", "0.00", "0.00", "40.00"}));
        sheet.moveDown();
        QCOMPARE(sheet.currentLine(), 1);
        type(sheet, Box::Code, "B1");
        sheet.enterCode();
        sheet.undoRow(); // a line never completed comes back empty
        QCOMPARE(sheet.rowTexts(1), RowTexts());
    }

    void editingALineResumsTheFigures() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        addItem(ws.db(), item("B1", "BRUFEN"));
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 4);
        typeLine(sheet, "B1", 1);
        sheet.moveToFirstLine();
        type(sheet, Box::Quantity, "2");
        sheet.enterDiscount();
        QCOMPARE(sheet.lineCount(), 2);
        QCOMPARE(sheet.currentLine(), 1);
        QCOMPARE(sheet.line(0).net, 20.0);
        QCOMPARE(sheet.runningGross(), 30.0);
        QCOMPARE(sheet.runningQuantity(), 3);
        QCOMPARE(sheet.figures().grossText(), QString("30.00"));
        QCOMPARE(sheet.text(Box::Code), QString("B1"));
    }

    void deleteRows() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        addItem(ws.db(), item("B1", "BRUFEN"));
        addItem(ws.db(), item("C1", "CALPOL"));
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 1);

        // Deleting on the empty line is refused with a prompt, and the line count is unchanged.
        sheet.deleteRow(); // the empty line after the last
        QCOMPARE(ws.prompter().last().text, QString("Sorry ! Can't delete an empty row !"));
        QCOMPARE(ws.prompter().last().title, QString("Empty Row"));
        QCOMPARE(sheet.lineCount(), 1);

        sheet.moveUp();
        // The deletion prompt preselects No, and the queued No keeps the line.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        sheet.deleteRow();
        QCOMPARE(ws.prompter().last().text, QString("Do you want to delete this row?"));
        QCOMPARE(ws.prompter().last().title, QString("Deletion"));
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        QCOMPARE(sheet.lineCount(), 1);
        sheet.deleteRow(); // the only line
        QCOMPARE(sheet.lineCount(), 0);
        QCOMPARE(sheet.currentLine(), 0);
        QCOMPARE(sheet.rowTexts(0), RowTexts());
        QCOMPARE(sheet.figures().grossText(), QString("0.00"));
        QCOMPARE(sheet.focus(), Box::Code);

        typeLine(sheet, "A1", 1);
        typeLine(sheet, "B1", 2);
        typeLine(sheet, "C1", 3);
        // The lines of 10, 20 and 30 make a gross of 60, and a discount of 6 rupees is shared over
        // the lines.
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        type(sheet, Box::Amount, "6");
        QVERIFY(sheet.leaveAmount());
        sheet.moveUp();
        sheet.moveUp();
        // After B1 goes, gross is 10 + 30 = 40, the 6 becomes 3 on each of the two lines, the net
        // is 40 - 6 = 34 and the quantity is 1 + 3 = 4.
        sheet.deleteRow(); // the middle line: the third moves up
        QCOMPARE(sheet.lineCount(), 2);
        QCOMPARE(sheet.line(1).code, QString("C1"));
        QCOMPARE(sheet.line(1).share, 3.0); // shared again over two lines
        QCOMPARE(sheet.text(Box::Code), QString("C1"));
        QCOMPARE(sheet.figures().grossText(), QString("40.00"));
        QCOMPARE(sheet.figures().netAmountText(), QString("34.00"));
        QCOMPARE(sheet.runningQuantity(), 4);
        QCOMPARE(sheet.line(2).code, QString());
    }

    void lineLimits() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        QList<SheetLine> lines;
        for (int i = 0; i < 500; ++i) {
            SheetLine line;
            line.code = "A1";
            line.name = "ASPIRIN";
            line.quantity = 1;
            line.price = 10;
            line.net = 10;
            line.profit = 5;
            line.unitCost = 5;
            lines << line;
        }
        InvoiceSheet sheet(ws.session());
        sheet.restoreLines(lines.mid(0, 499));
        QCOMPARE(sheet.lineCount(), 499);
        QCOMPARE(sheet.currentLine(), 499);
        QCOMPARE(sheet.firstVisibleLine(), 489);
        QCOMPARE(sheet.figures().grossText(), QString("4990.00"));
        type(sheet, Box::Code, "A1");
        sheet.enterCode(); // refused without a word from 499 lines on
        QVERIFY(!sheet.changedRow());
        QCOMPARE(sheet.text(Box::Name), QString());
        QCOMPARE(ws.prompter().count(), 0);

        sheet.restoreLines(lines);
        QCOMPARE(sheet.lineCount(), 500);
        sheet.moveToFirstLine();
        type(sheet, Box::Quantity, "3");
        sheet.enterDiscount(); // an edit too is refused at 500 lines
        QCOMPARE(ws.prompter().last().text,
                 QString("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE"));
        QCOMPARE(ws.prompter().last().title, QString("UPPER LIMIT=500"));
        QCOMPARE(sheet.line(0).quantity, 1);
        QCOMPARE(sheet.currentLine(), 0);
    }

    void apostrophesAreFoundAndSold_data() {
        QTest::addColumn<QString>("typed");
        // An apostrophe in a typed name or code must still find the item.
        QTest::newRow("name") << "D'SOU";
        QTest::newRow("code") << "D'1";
    }
    void apostrophesAreFoundAndSold() {
        QFETCH(QString, typed);
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("D'1", "D'SOUZA SYRUP"));
        addItem(ws.db(), item("D1", "DOUBLE"));
        InvoiceSheet sheet(ws.session());
        // "D'1" matches only D'1, not D1, and "D'SOU" matches only D'SOUZA SYRUP; 2 x 10 = 20 with
        // no prompts.
        typeLine(sheet, typed, 2);
        QCOMPARE(sheet.lineCount(), 1);
        QCOMPARE(sheet.line(0).code, QString("D'1"));
        QCOMPARE(sheet.line(0).name, QString("D'SOUZA SYRUP"));
        QCOMPARE(sheet.line(0).net, 20.0);
        QCOMPARE(ws.prompter().count(), 0);
    }

    void newInvoiceAsksForUnsavedLines() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("A1", "ASPIRIN"));
        const QString today = IsoDateText::of(ws.clock().today());
        ws.db().run("insert into invpar (invno, dat, Frm) values (40, ?, 6)", {today});
        ws.db().run("insert into invpar (invno, dat, Frm) values (41, '2024-05-08', 9)");
        InvoiceSheet sheet(ws.session());
        // The form number is one past today's highest Frm, 6 + 1 = 7; the 9 stored under another
        // date is ignored. The invoice number is one past the highest stored number, 41.
        QCOMPARE(sheet.text(Box::Form), QString("7"));
        QCOMPARE(sheet.invoiceNumberText(), QString("Invoice No :42"));
        type(sheet, Box::Account, "1");
        typeLine(sheet, "A1", 1);

        // Answering No to the unsaved-lines prompt refuses the new invoice and keeps the line.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!sheet.newInvoice());
        QCOMPARE(ws.prompter().last().text,
                 QString("This List is NOT saved!. Do You want to Refresh?"));
        QCOMPARE(ws.prompter().last().title, QString("NOT Saved!"));
        QCOMPARE(sheet.lineCount(), 1);

        // The stub reservation hands out numbers from 77 on, and the new invoice shows the
        // reserved number.
        struct Numbers final : InvoiceNumberReservation {
            long long reserve() override { return ++last; }
            long long last = 76;
        } numbers;
        sheet.setNumberReservation(&numbers);
        // Today's highest Frm becomes 7, so the new invoice takes form 8.
        ws.db().run("insert into invpar (invno, dat, Frm) values (42, ?, 7)", {today});
        QVERIFY(sheet.newInvoice());
        QCOMPARE(sheet.lineCount(), 0);
        QCOMPARE(sheet.rowTexts(0), RowTexts());
        QCOMPARE(sheet.text(Box::Account), QString());
        QCOMPARE(sheet.text(Box::Form), QString("8"));
        QCOMPARE(sheet.invoiceNumberText(), QString("Invoice No :77"));
        // A new invoice resets the caption, the indicator to 0 / 0 and the figures, disables
        // saving and puts focus back in the account box.
        QCOMPARE(sheet.previousBalanceCaption(), QString("Prev Balance"));
        QCOMPARE(sheet.rowIndicator(), QString("0 / 0"));
        QCOMPARE(sheet.figures().netAmountText(), QString("0.00"));
        QVERIFY(!sheet.saveThisEnabled());
        QCOMPARE(sheet.focus(), Box::Account);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application, and the moc include is needed
// because Q_OBJECT sits in this .cpp file.
QTEST_GUILESS_MAIN(InvoiceSheetTest)
#include "tst_invoicesheet.moc"
