// The sheet's number boxes: a text that is not a number of the box's kind is refused with a
// message naming the box, the cursor stays with the text kept, and nothing is computed.
#include "InvoiceShop.h"

#include "base/NumberRule.h"
#include "invoicing/InvoiceSheet.h"

#include <QTest>

namespace {

using Box = SheetBox;
using Mode = OverallDiscount::Mode;

// Item S60 at 60.00 (cost 54), F40 at 40.00 (cost 36), customer 20 owing 200.00.
void shopOfTwo(TestWorkstation& ws) {
    openShop(ws);
    TestItem sixty = item("S60", "SIXTY");
    sixty.stp = 60;
    sixty.perpr = 54;
    addItem(ws.db(), sixty);
    TestItem forty = item("F40", "FORTY");
    forty.stp = 40;
    forty.perpr = 36;
    addItem(ws.db(), forty);
    addCustomer(ws.db(), 20, "NASIR", 200);
}

void twoLines(InvoiceSheet& sheet) {
    type(sheet, Box::Account, "20");
    sheet.enterAccount();
    sheet.leaveAccount();
    typeLine(sheet, "S60", 1);
    typeLine(sheet, "F40", 1);
}

} // namespace

class SheetNumbersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachBoxTakesItsKindOfNumber_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("text");
        // Empty when the text is accepted.
        QTest::addColumn<QString>("refusal");
        const QString price = "The price must be an amount";
        const QString quantity = "The quantity must be a whole number from 0 to 999999.";
        const QString discount = "The discount must be a percent from 0 to 100";
        const QString percent = "The over-all discount must be a percent";
        const QString amount = "The discount in rupees must be an amount";
        const QString received = "The amount received must be an amount";
        QTest::newRow("price three decimals") << Box::Price << "1.234" << price;
        QTest::newRow("price pasted letters") << Box::Price << "12abc" << price;
        QTest::newRow("price absurd") << Box::Price << "100000000" << price;
        QTest::newRow("price cents") << Box::Price << "12.5" << QString();
        QTest::newRow("quantity decimal") << Box::Quantity << "2.5" << quantity;
        QTest::newRow("quantity negative") << Box::Quantity << "-1" << quantity;
        QTest::newRow("quantity absurd") << Box::Quantity << "1000000" << quantity;
        QTest::newRow("quantity whole") << Box::Quantity << "3" << QString();
        QTest::newRow("discount comma") << Box::Discount << "12,5" << discount;
        QTest::newRow("discount negative") << Box::Discount << "-5" << discount;
        QTest::newRow("discount cents") << Box::Discount << "5.25" << QString();
        QTest::newRow("percent exponent") << Box::Percent << "1e1" << percent;
        QTest::newRow("percent past 100") << Box::Percent << "150" << percent;
        QTest::newRow("percent whole") << Box::Percent << "10" << QString();
        QTest::newRow("amount negative") << Box::Amount << "-5" << amount;
        QTest::newRow("amount three decimals") << Box::Amount << "1.234" << amount;
        QTest::newRow("amount whole") << Box::Amount << "10" << QString();
        QTest::newRow("received two points") << Box::Recovery << "5.5.5" << received;
        QTest::newRow("received blanks around") << Box::Recovery << " 50 " << QString();
    }

    void eachBoxTakesItsKindOfNumber() {
        QFETCH(Box, box);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        TestWorkstation ws;
        shopOfTwo(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        // Puts the cursor in the box as the shop keeper would, types and presses Enter (or
        // leaves the discount boxes, where the totals are taken).
        switch (box) {
        case Box::Price:
        case Box::Quantity:
        case Box::Discount:
            type(sheet, Box::Code, "S60");
            sheet.enterCode();
            if (box == Box::Price)
                type(sheet, Box::Price, text);
            sheet.enterPrice();
            type(sheet, Box::Quantity, box == Box::Quantity ? text : "1");
            if (box != Box::Price)
                sheet.enterQuantity();
            if (box == Box::Discount) {
                type(sheet, Box::Discount, text);
                sheet.enterDiscount();
            }
            break;
        case Box::Percent:
            twoLines(sheet);
            sheet.chooseDiscount(Mode::Percent);
            type(sheet, Box::Percent, text);
            sheet.enterPercent();
            if (sheet.focus() != Box::Percent)
                sheet.leavePercent();
            break;
        case Box::Amount:
            twoLines(sheet);
            sheet.chooseDiscount(Mode::Rupees);
            type(sheet, Box::Amount, text);
            QCOMPARE(sheet.leaveAmount(), refusal.isEmpty());
            break;
        default:
            twoLines(sheet);
            sheet.requestSave(false);
            sheet.recovery(true);
            ws.prompter().clear(); // the save's question
            type(sheet, Box::Recovery, text);
            sheet.enterRecovery();
            break;
        }
        if (refusal.isEmpty()) {
            QVERIFY(ws.prompter().calls().isEmpty());
            // The box's value was taken: the cursor moved on, or the new balance shows.
            if (box == Box::Recovery)
                QCOMPARE(sheet.newBalanceText(), QString("250.00"));
            else
                QVERIFY(sheet.focus() != box);
            return;
        }
        QCOMPARE(ws.prompter().calls().size(), 1);
        QVERIFY2(ws.prompter().last().text.startsWith(refusal),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        QCOMPARE(sheet.focus(), box);
        QVERIFY(sheet.focusSelected());
        QCOMPARE(sheet.text(box), text);
        // Nothing was taken from the refused text.
        QCOMPARE(sheet.lineCount(),
                 box == Box::Price || box == Box::Quantity || box == Box::Discount ? 0 : 2);
        QCOMPARE(sheet.figures().netAmountText(),
                 sheet.lineCount() == 0 ? QString("0.00") : QString("100.00"));
        QCOMPARE(sheet.newBalanceText(), QString());
    }

    // A price left by a click stays as typed, unrounded, and the line is not completed
    // from it: the cursor goes back to the price.
    void aPriceLeftByAClickIsRefusedAtTheLinesEnd() {
        TestWorkstation ws;
        shopOfTwo(ws);
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "S60");
        sheet.enterCode();
        type(sheet, Box::Price, "60.125");
        sheet.leavePrice();
        QCOMPARE(sheet.text(Box::Price), QString("60.125"));
        sheet.focusOn(Box::Discount);
        type(sheet, Box::Quantity, "1");
        sheet.enterDiscount();
        QCOMPARE(sheet.lineCount(), 0);
        QCOMPARE(sheet.focus(), Box::Price);
        QCOMPARE(ws.prompter().calls().size(), 1);

        type(sheet, Box::Price, "60.12");
        sheet.leavePrice();
        sheet.enterDiscount();
        QCOMPARE(sheet.lineCount(), 1);
        QCOMPARE(sheet.line(0).price, 60.12);
    }

    // Kept from before: a discount above 90 says so in its own words.
    void anExtraHighDiscountKeepsItsMessage() {
        TestWorkstation ws;
        shopOfTwo(ws);
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "S60", 1, "150");
        QCOMPARE(ws.prompter().last().title, QString("Extra High !!"));
        QCOMPARE(sheet.lineCount(), 0);
    }

    // "Save This" does not post an amount received that is not one.
    void saveThisRefusesWhatIsNotAnAmount() {
        TestWorkstation ws;
        shopOfTwo(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        twoLines(sheet);
        sheet.requestSave(false);
        sheet.recovery(true);
        type(sheet, Box::Recovery, "-50");
        sheet.saveThis();
        QCOMPARE(saving.recoveries, 0);
        QCOMPARE(sheet.focus(), Box::Recovery);
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        type(sheet, Box::Recovery, "50");
        sheet.saveThis();
        QCOMPARE(saving.recoveries, 1);
    }

    // A list row's cost is stored at once: a refused one leaves the stored cost as it was.
    void theListsCostRefusesWhatIsNotAnAmount() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), item("E1", "EDIT CREAM"));
        addItem(ws.db(), item("E2", "EDITH"));
        InvoiceSheet sheet(ws.session());
        type(sheet, Box::Code, "EDIT");
        sheet.enterCode();
        sheet.listToCost();
        sheet.listEnterPrice(Box::ListCost, "1e5");
        QCOMPARE(ws.prompter().last().title, NumberRule::title());
        QCOMPARE(sheet.focus(), Box::ListCost);
        QCOMPARE(ws.db().value("select perpr from stock where Itemcode='E1'").toDouble(), 5.0);
        QCOMPARE(sheet.lookupList().rowTexts(0).cost, QString("5.00"));
    }
};

QTEST_GUILESS_MAIN(SheetNumbersTest)
#include "tst_sheetnumbers.moc"
