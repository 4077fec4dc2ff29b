// The invoice's figures: totals and the over-all discount, recovery, and the save keys.
#include "InvoiceShop.h"

#include "base/MachineFolder.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceTotals.h"

#include <QTest>
#include <vector>

namespace {

using Box = SheetBox;
using Mode = OverallDiscount::Mode;

// Builds one sheet line per net, each at quantity 1 and code "X", so that a test states only the
// nets. The cost is 90% of the net, which makes the profit a tenth of it: a net of 60 gives
// unitCost 54 and profit 6.
std::vector<SheetLine> linesOf(const QList<double>& nets) {
    std::vector<SheetLine> lines;
    for (const double net : nets) {
        SheetLine line;
        line.code = "X";
        line.quantity = 1;
        line.net = net;
        line.unitCost = net * 0.9; // a tenth of the net is profit
        line.profit = net / 10;
        // Starting every share at 1.5 lets a row tell whether compute rewrote the share or left
        // it; the "neither" row expects 1.5 to survive.
        line.share = 1.5; // left from an earlier discount
        lines.push_back(line);
    }
    return lines;
}

// A shop with two items of 60.00 and 40.00 a unit (cost 54 and 36) and customer 20 who owes
// 200.00.
void twoLineShop(TestWorkstation& ws) {
    // The shop is opened first because the items and the customer are written through its
    // database.
    openShop(ws);
    TestItem sixty;
    sixty.code = "S60";
    sixty.name = "SIXTY";
    sixty.stp = 60;
    sixty.perpr = 54;
    addItem(ws.db(), sixty);
    TestItem forty;
    forty.code = "F40";
    forty.name = "FORTY";
    forty.stp = 40;
    forty.perpr = 36;
    addItem(ws.db(), forty);
    // Customer 20 has a balance of 200.00, which recoveryGivesTheNewBalance reads back as the
    // previous balance.
    addCustomer(ws.db(), 20, "NASIR", 200);
}

// The account is typed, entered and left before any line, so the sheet has settled on the customer
// first. An empty account gives a counter sale. The two lines S60 and F40 at quantity 1 make a
// gross of 100.00 and a profit of 10.00.
void typeTwoLines(InvoiceSheet& sheet, const QString& account) {
    type(sheet, SheetBox::Account, account);
    sheet.enterAccount();
    sheet.leaveAccount();
    typeLine(sheet, "S60", 1);
    typeLine(sheet, "F40", 1);
}

} // namespace

class InvoiceFiguresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The mode travels as an int column. The texts discount, net and profit are compared as
    // formatted strings, so each row pins down rounding as well as arithmetic.
    void overallDiscount_data() {
        QTest::addColumn<QList<double>>("nets");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("profit");
        const auto percent = int(Mode::Percent);
        const auto rupees = int(Mode::Rupees);
        // 10 percent of 60 and 40 gives shares 6 and 4, so the discount is 10.00 and the net
        // 90.00. The profits 6 + 4 = 10 less the 10 discount leave 0.00.
        QTest::newRow("10 percent")
            << QList<double>{60, 40} << percent << "10" << QList<double>{6, 4} << "10.00"
            << "90.00"
            << "0.00";
        // A rupee amount is split equally, not by net: 10 over lines of 60 and 40 gives 5 and 5.
        QTest::newRow("10 rupees, equal shares")
            << QList<double>{60, 40} << rupees << "10" << QList<double>{5, 5} << "10.00"
            << "90.00"
            << "0.00";
        QTest::newRow("10 rupees over three")
            << QList<double>{33.33, 33.33, 33.34} << rupees << "10"
            << QList<double>{10.0 / 3, 10.0 / 3, 10.0 / 3} << "10.00"
            << "90.00"
            << "-0.01";
        // With no mode the value is empty and the shares keep linesOf's 1.5. The discount shows
        // 0.00, the net stays 100.00, and the profit is the full 6 + 4 = 10.00.
        QTest::newRow("neither: shares stay")
            << QList<double>{60, 40} << int(Mode::None) << "" << QList<double>{1.5, 1.5} << "0.00"
            << "100.00"
            << "10.00";
        // 5 percent of 0.50 is 0.025, exactly half a paisa. The discount shows 0.03 and the net
        // 0.47, that is 0.50 less the rounded discount.
        QTest::newRow("half a paisa rounds away")
            << QList<double>{0.5} << percent << "5" << QList<double>{0.025} << "0.03"
            << "0.47"
            << "0.03";
    }
    // Only the text box of the chosen mode is filled and the other is left empty, so compute
    // cannot read a stale value from the unused box.
    void overallDiscount() {
        QFETCH(QList<double>, nets);
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QList<double>, shares);
        OverallDiscount discount;
        discount.mode = Mode(mode);
        discount.percentText = discount.mode == Mode::Percent ? value : QString();
        discount.amountText = discount.mode == Mode::Rupees ? value : QString();
        std::vector<SheetLine> lines = linesOf(nets);
        const InvoiceTotals::Figures figures = InvoiceTotals::compute(lines, discount);
        // qFuzzyCompare is used because shares such as 10/3 are not exact in binary. The message
        // prints the actual share when a row fails.
        for (size_t i = 0; i < lines.size(); ++i)
            QVERIFY2(qFuzzyCompare(lines[i].share, shares[qsizetype(i)]),
                     qPrintable(QString::number(lines[i].share)));
        QTEST(figures.discountText(), "discount");
        QTEST(figures.netAmountText(), "net");
        QTEST(figures.profitText(), "profit");
    }

    // The profits 6 and 4 total 10. A discount of 9.99 leaves 0.01, which is not a loss. A
    // discount of 10 leaves exactly 0, which already counts as a loss. A discount of 10.01 shows
    // -0.01.
    void invoiceProfitIsALossAtZeroAndBelow() {
        std::vector<SheetLine> lines = linesOf({60, 40}); // profits 6 and 4
        OverallDiscount discount;
        discount.mode = Mode::Rupees;
        discount.amountText = "9.99";
        QVERIFY(!InvoiceTotals::compute(lines, discount).profitIsLoss());
        discount.amountText = "10";
        QVERIFY(InvoiceTotals::compute(lines, discount).profitIsLoss());
        discount.amountText = "10.01";
        QCOMPARE(InvoiceTotals::compute(lines, discount).profitText(), QString("-0.01"));
    }

    // A rupee discount is checked against the net on show (90.00 after the 10 percent), not
    // against the gross of 100.00. So 95 is refused and 90 is accepted.
    void amountAboveTheShownNetIsRefused() {
        TestWorkstation ws;
        twoLineShop(ws);
        InvoiceSheet sheet(ws.session());
        typeTwoLines(sheet, "");
        sheet.chooseDiscount(Mode::Percent);
        QCOMPARE(sheet.focus(), Box::Percent);
        type(sheet, Box::Percent, "10");
        // Entering the percent box sends the cursor back to the code box. The figures are checked
        // only after leavePercent.
        sheet.enterPercent();
        QCOMPARE(sheet.focus(), Box::Code);
        sheet.leavePercent();
        QCOMPARE(sheet.figures().netAmountText(), QString("90.00"));
        QCOMPARE(sheet.line(0).share, 6.0);

        // Choosing rupees empties the percent box, so only one kind of discount is ever held.
        sheet.chooseDiscount(Mode::Rupees);
        QCOMPARE(sheet.text(Box::Percent), QString());
        QCOMPARE(sheet.focus(), Box::Amount);
        type(sheet, Box::Amount, "95");
        // On refusal the prompt appears, focus stays in the amount box with its text selected for
        // retyping, and the figures keep their earlier net of 90.00.
        QVERIFY(!sheet.leaveAmount());
        QCOMPARE(ws.prompter().last().text, QString("Invalid High Discount"));
        QCOMPARE(ws.prompter().last().title, QString("High Discount"));
        QCOMPARE(sheet.focus(), Box::Amount);
        QVERIFY(sheet.focusSelected());
        QCOMPARE(sheet.figures().netAmountText(), QString("90.00"));

        // 90 rupees is split equally, 45 to each line. The net becomes 100 - 90 = 10.00 and the
        // profit 10 - 90 = -80.00.
        type(sheet, Box::Amount, "90");
        QVERIFY(sheet.leaveAmount());
        QCOMPARE(sheet.line(0).share, 45.0);
        QCOMPARE(sheet.figures().netAmountText(), QString("10.00"));
        QCOMPARE(sheet.figures().profitText(), QString("-80.00"));
        QCOMPARE(sheet.focus(), Box::Code);
    }

    // A new invoice resets the mode to None and empties the amount box, so the next invoice starts
    // with a discount of 0.00.
    void newInvoiceClearsTheRupeesDiscount() {
        TestWorkstation ws;
        twoLineShop(ws);
        InvoiceSheet sheet(ws.session());
        typeTwoLines(sheet, "");
        sheet.chooseDiscount(Mode::Rupees);
        type(sheet, Box::Amount, "10");
        QVERIFY(sheet.leaveAmount());
        QVERIFY(sheet.newInvoice());
        QCOMPARE(sheet.overallDiscount().mode, Mode::None);
        QCOMPARE(sheet.text(Box::Amount), QString());
        QCOMPARE(sheet.figures().discountText(), QString("0.00"));
    }

    // The expected new balance is 200.00 previous + 90.00 net (100 less 10 percent) - 50.00
    // recovered = 240.00.
    void recoveryGivesTheNewBalance() {
        TestWorkstation ws;
        twoLineShop(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeTwoLines(sheet, "20");
        sheet.chooseDiscount(Mode::Percent);
        type(sheet, Box::Percent, "10");
        sheet.leavePercent();
        QCOMPARE(sheet.previousBalanceText(), QString("200.00"));

        // With true and the invoice unsaved, recovery only prompts.
        sheet.recovery(true); // Home in a code box of an unsaved invoice
        QCOMPARE(ws.prompter().last().text, QString("Fisrt save the invoice, please"));
        QCOMPARE(ws.prompter().last().title, QString("Invoice NOT saved"));
        // With false and focus in another box, the recovery box sends the cursor to the code box
        // and keeps its caption.
        sheet.setFocus(Box::Price);
        sheet.recovery(false); // elsewhere: the recovery box sends the cursor back
        QCOMPARE(sheet.focus(), Box::Code);
        QCOMPARE(sheet.text(Box::Recovery), QString("Recovery"));

        // One save is needed before recovery is allowed, and it is counted by RecordingSaving.
        sheet.requestSave(false);
        QCOMPARE(saving.saves, 1);
        QVERIFY(sheet.saved());
        // After the save, recovery takes focus with the text selected. The caption "Recovery" is
        // cleared so that a number can be typed.
        sheet.recovery(true);
        QCOMPARE(sheet.focus(), Box::Recovery);
        QVERIFY(sheet.focusSelected());
        QCOMPARE(sheet.text(Box::Recovery), QString()); // the caption is not a number
        type(sheet, Box::Recovery, "50");
        sheet.enterRecovery();
        QCOMPARE(sheet.newBalanceText(), QString("240.00"));

        // saveThis records the recovery once.
        sheet.saveThis();
        QCOMPARE(saving.recoveries, 1);
    }

    // An empty account shows "Counter Sale". Both saveThis and recovery are refused, before and
    // after a save with print, so no recovery is ever recorded.
    void counterSalesHaveNoRecovery() {
        TestWorkstation ws;
        twoLineShop(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeTwoLines(sheet, "");
        QCOMPARE(sheet.text(Box::CustomerName), QString("Counter Sale"));
        sheet.saveThis();
        QCOMPARE(ws.prompter().last().text,
                 QString("There is no item  or the customer is a counter sale. Can not save for "
                         "a counter sale"));
        QCOMPARE(ws.prompter().last().title, QString("Countre Sale"));
        QCOMPARE(sheet.text(Box::Recovery), QString("Recovery"));

        sheet.requestSave(true);
        sheet.recovery(true);
        QCOMPARE(ws.prompter().last().text,
                 QString("The Customer is a counter Sale. Can not use Recovery"));
        QCOMPARE(ws.prompter().last().title, QString("Sorry !"));
        QCOMPARE(saving.recoveries, 0);
    }

    // saveThis before the invoice has been saved only prompts and records no recovery.
    void saveThisNeedsASavedInvoice() {
        TestWorkstation ws;
        twoLineShop(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeTwoLines(sheet, "20");
        sheet.saveThis();
        QCOMPARE(ws.prompter().last().text, QString("First Save the invoice, please"));
        QCOMPARE(ws.prompter().last().title, QString("Invoice NOT saved"));
        QCOMPARE(saving.recoveries, 0);
    }

    // F5 maps to requestSave(false) and F4 to requestSave(true). The question depends only on the
    // key, not on whether the sale is on account.
    void saveKeysAskThenSave_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("question");
        QTest::newRow("F5") << "" << false << "Do you want to save the List?";
        QTest::newRow("F4, counter sale")
            << "" << true << "Do you want to save and print the List?";
        QTest::newRow("F4, account sale")
            << "20" << true << "Do you want to save and print the List?";
    }
    // The prompter is cleared so that last() is this question. The queued No stops the first
    // request. The second request has no queued answer and goes on to save once, passing the print
    // flag through.
    void saveKeysAskThenSave() {
        QFETCH(QString, account);
        QFETCH(bool, print);
        TestWorkstation ws;
        twoLineShop(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeTwoLines(sheet, account);
        ws.prompter().clear();

        ws.prompter().queueAnswer(Prompter::Answer::No);
        sheet.requestSave(print);
        QTEST(ws.prompter().last().text, "question");
        QCOMPARE(ws.prompter().last().title, QString("NOT Saved"));
        QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(saving.saves, 0);

        sheet.requestSave(print);
        QCOMPARE(saving.saves, 1);
        QCOMPARE(saving.printRequested, print);
        QCOMPARE(sheet.marker(), InvoiceSheet::Marker::Saved);
        QVERIFY(sheet.afterSave());
    }

    // The refusal wording depends on the focused box and the key. In a code box F4 and F5 differ,
    // while in a discount box both keys give the same text.
    void savedInvoicesAreRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("F4 in a code box")
            << int(Box::Code) << true << "Invoice already Saved. Can not again";
        QTest::newRow("F5 in a code box")
            << int(Box::Code) << false << "Invoice already Saved. Can not save again";
        QTest::newRow("F4 in a discount box")
            << int(Box::Discount) << true << "Already Saved. Can not save again";
        QTest::newRow("F5 in a discount box")
            << int(Box::Discount) << false << "Already Saved. Can not save again";
    }
    void savedInvoicesAreRefused() {
        QFETCH(int, box);
        QFETCH(bool, print);
        TestWorkstation ws;
        twoLineShop(ws);
        RecordingSaving saving;
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeTwoLines(sheet, "");
        sheet.requestSave(false);
        QCOMPARE(saving.saves, 1);

        sheet.setFocus(Box(box));
        sheet.requestSave(print);
        QTEST(ws.prompter().last().text, "refusal");
        QCOMPARE(ws.prompter().last().title, QString("Already Saved"));
        QCOMPARE(saving.saves, 1);

        // A saved invoice's lines stay as they are.
        sheet.moveUp();
        sheet.deleteRow();
        QCOMPARE(ws.prompter().last().text, QString("Cant not make changes to a saved invoice"));
        QCOMPARE(ws.prompter().last().title, QString("No Changes"));
        type(sheet, Box::Quantity, "9");
        sheet.enterDiscount();
        QCOMPARE(sheet.line(1).quantity, 1);
    }

    // With no saving attached, neither key prompts or saves.
    void withoutASaveNothingIsSaid() {
        TestWorkstation ws;
        twoLineShop(ws);
        InvoiceSheet sheet(ws.session());
        typeTwoLines(sheet, "");
        ws.prompter().clear();
        sheet.requestSave(true);
        sheet.requestSave(false);
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(!sheet.saved());
    }

    // A profit of 10.00 asks nothing. A rupee discount of 10.01 makes the profit -0.01, so
    // confirmLoss asks a Yes/No question. The queued No makes it return false. The next call, with
    // no answer queued, returns true.
    void lossQuestionBeforeTheSave() {
        TestWorkstation ws;
        twoLineShop(ws);
        InvoiceSheet sheet(ws.session());
        typeTwoLines(sheet, "");
        QVERIFY(sheet.confirmLoss()); // profit 10.00: nothing asked
        QCOMPARE(ws.prompter().count(), 0);

        sheet.chooseDiscount(Mode::Rupees);
        type(sheet, Box::Amount, "10.01");
        QVERIFY(sheet.leaveAmount());
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!sheet.confirmLoss());
        QCOMPARE(ws.prompter().last().text,
                 QString("You have loss in thie invoice. Do you want to Save this invoice in any "
                         "case?\n If Yes then you have to type your PASSWORD then you can print "
                         "and save this invoice.\nOtherwise Cancel it by pressing NO"));
        QCOMPARE(ws.prompter().last().title, QString("Negative Profit"));
        QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
        QVERIFY(sheet.confirmLoss());
    }

    // Option 8 decides whether the profit is shown: "1" shows it and "0" hides it.
    void openingFigures_data() {
        QTest::addColumn<QString>("profitRow");
        QTest::addColumn<bool>("shown");
        QTest::newRow("show") << "1" << true;
        QTest::newRow("hide") << "0" << false;
    }
    // The opening figures come from three places: option 3 for the day's profit, rounded 1234.565
    // to 1234.57; the machine folder's local-sale line; and a fresh shop's first invoice number,
    // 1.
    void openingFigures() {
        QFETCH(QString, profitRow);
        TestWorkstation ws;
        openShop(ws);
        setOption(ws, 8, profitRow);
        setOption(ws, 3, "1234.565");
        MachineFolder(ws.session().folders().machine()).writeLine(MachineFolder::LocalSale, "5020");
        InvoiceSheet sheet(ws.session());
        QTEST(sheet.profitShown(), "shown");
        QCOMPARE(sheet.dayProfitText(), QString("1234.57"));
        QCOMPARE(sheet.localSaleText(), QString("5020"));
        QCOMPARE(sheet.dateText(), QString("09 - 05 - 2024"));
        QCOMPARE(sheet.previousBalanceCaption(), QString("Prev Balance :"));
        QCOMPARE(sheet.text(Box::Recovery), QString("Recovery"));
        QCOMPARE(sheet.text(Box::Form), QString("1"));
        QCOMPARE(sheet.invoiceNumberText(), QString("Invoice No :1"));
    }
};

// Runs each private slot as a test, with rows from its _data slot, under a QCoreApplication with
// no widgets.
QTEST_GUILESS_MAIN(InvoiceFiguresTest)
#include "tst_invoicefigures.moc"
