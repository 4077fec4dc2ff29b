// Amending an account bill that another counter's bill payment paid in part: the amended save
// writes the sheet's own payment again and keeps the bill payment as it was, counted once in
// the bill, the customer's account, the receipts and cash in hand.
#include "BooksFindings.h"
#include "LoadShop.h"

#include "accounts/AccountEntryCorrection.h"

#include "accounts/BillPayment.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>

namespace {

// The bill payment window's "&OK" on another counter, with the bill as its list shows it.
void payOnTheBill(TestWorkstation& counter, long long invno, double amount) {
    const Database db = counter.db();
    const PendingBill bill{7, "AKRAM TRADERS", invno,
                           db.value("select BillTot from invpar where invno=?", {invno}).toDouble(),
                           db.value("select Rec from invpar where invno=?", {invno}).toDouble()};
    BillPayment payment(counter.session(), bill);
    QVERIFY(payment.checkPassword(""));
    QCOMPARE(payment.submit(QString::number(amount)), BillPayment::Outcome::Posted);
}

// "Save This" with `amount` in the recovery box.
void saveThis(InvoiceSheet& sheet, double amount) {
    type(sheet, SheetBox::Recovery, QString::number(amount));
    sheet.enterRecovery();
    sheet.saveThis();
}

} // namespace

class AmendPaidBillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Customer 7 (owing 200) buys ten S300 for 900 on credit; the sheet then receives
    // `sheetPaid` and another counter `billPaid` on the bill. The invoice is loaded, its line
    // set to `quantity`, saved on credit or paid in full, and the sheet's `amendedPaid`
    // (none when below 0) saved with "Save This".
    void billPaymentStaysOnce_data() {
        QTest::addColumn<double>("sheetPaid");
        QTest::addColumn<double>("billPaid");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("paidInFull");
        QTest::addColumn<double>("amendedPaid");
        QTest::addColumn<double>("received");        // the bill's Rec
        QTest::addColumn<double>("ownPaid");         // the invoice's ledger line's Debit
        QTest::addColumn<double>("balance");         // what the customer owes
        QTest::addColumn<QStringList>("receipts");   // Cash rows of the bill, oldest first
        QTest::addColumn<QStringList>("cashInHand"); // Loc:INC, in serial order
        QTest::addColumn<double>("cash");            // cash in hand at the end

        // "In credit" keeps the sheet's own payment until "Save This" records another.
        QTest::newRow("amend up, paid again on the sheet")
            << 300.0 << 400.0 << 12 << false << 300.0 << 700.0 << 300.0 << 580.0
            << QStringList{"300", "400"} << QStringList{"1:300", "4:400"} << 700.0;
        QTest::newRow("amend down, on credit")
            << 300.0 << 400.0 << 8 << false << -1.0 << 700.0 << 300.0 << 220.0
            << QStringList{"300", "400"} << QStringList{"1:300", "4:400"} << 700.0;
        QTest::newRow("amend down, paid in full: the sheet takes the rest")
            << 300.0 << 400.0 << 8 << true << -1.0 << 720.0 << 320.0 << 200.0
            << QStringList{"320", "400"} << QStringList{"1:300", "4:400", "1:20"} << 720.0;
        QTest::newRow("amend below the bill payment")
            << 0.0 << 400.0 << 3 << false << -1.0 << 400.0 << 0.0 << 70.0 << QStringList{"0", "400"}
            << QStringList{"4:400"} << 400.0;
        QTest::newRow("amend below the bill payment, paid in full")
            << 0.0 << 400.0 << 3 << true << -1.0 << 400.0 << 0.0 << 70.0 << QStringList{"0", "400"}
            << QStringList{"4:400"} << 400.0;
        QTest::newRow("no bill payment")
            << 300.0 << 0.0 << 12 << false << 300.0 << 300.0 << 300.0 << 980.0 << QStringList{"300"}
            << QStringList{"1:300"} << 300.0;
        QTest::newRow("no bill payment, paid in full")
            << 300.0 << 0.0 << 12 << true << -1.0 << 1080.0 << 1080.0 << 200.0
            << QStringList{"1080"} << QStringList{"1:300", "1:780"} << 1080.0;
    }
    void billPaymentStaysOnce() {
        QFETCH(double, sheetPaid);
        QFETCH(double, billPaid);
        QFETCH(int, quantity);
        QFETCH(bool, paidInFull);
        QFETCH(double, amendedPaid);
        QFETCH(double, balance);
        TestWorkstation ws;
        openSaveShop(ws);
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Is the bill in Credit?"
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 10);
        QVERIFY(saving.save(sheet, false));
        const long long invno = sheet.invoiceNumber();
        if (sheetPaid > 0)
            saveThis(sheet, sheetPaid);
        if (billPaid > 0)
            payOnTheBill(other, invno, billPaid);
        if (QTest::currentTestFailed())
            return;

        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, invno);
        amended.moveToFirstLine();
        type(amended, SheetBox::Quantity, QString::number(quantity));
        amended.enterQuantity();
        amended.enterDiscount();
        QCOMPARE(amended.figures().netAmount, 90.0 * quantity);
        // What the customer owed before this bill, whatever was paid on it and where.
        QCOMPARE(amended.previousBalance(), 200.0);
        ws.prompter().clear();
        ws.prompter().queueAnswer(paidInFull ? Prompter::Answer::No : Prompter::Answer::Yes);
        QVERIFY(saving.save(amended, false));
        if (amendedPaid >= 0)
            saveThis(amended, amendedPaid);
        QCOMPARE(ws.prompter().count(), 1); // the credit question; nothing failed

        QTEST(numberOf(ws, "select Rec from invpar where invno=?", {invno}), "received");
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=?", {invno}),
                 90.0 * quantity);
        QCOMPARE(column(ws, "select cstr(Curramt) from AccDet where invno=?", {invno}),
                 QStringList{QString::number(90 * quantity)});
        QTEST(numberOf(ws, "select Debit from AccDet where invno=?", {invno}), "ownPaid");
        // The bill payment's own entry stays as it was.
        QCOMPARE(column(ws, "select cstr(Debit) from AccDet where accno=7 and Detail like "
                            "'Amount received in Pending Bill%'"),
                 billPaid > 0 ? QStringList{QString::number(billPaid)} : QStringList{});
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), balance);
        QCOMPARE(numberOf(ws, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
                 balance);
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=7"), balance);
        // The balance sheet's receivable is what the customer owes, however the bill was saved.
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), balance);
        // "Save This" shows the balance it wrote.
        if (amendedPaid >= 0)
            QCOMPARE(amended.previousBalanceText(), QString::number(balance, 'f', 2));
        QTEST(column(ws, "select cstr(Amount) from Cash where invno=? order by rowid", {invno}),
              "receipts");
        QTEST(column(ws, "select Loc || ':' || cstr(INC) from CashinHand order by SNO"),
              "cashInHand");
        QTEST(numberOf(ws, "select Bal from CashinHand order by SNO desc limit 1"), "cash");
        // The day's summary counts every payment once.
        QTEST(numberOf(ws, "select Cash from custNet where Accno=7"), "received");
    }

    // A bill paid in full whose own ledger line's payment was then lowered on the account
    // (the bill and cash in hand keep what was received), amended and saved paid in full
    // again: nothing was paid on the bill, so its Rec and cash in hand stay the whole bill,
    // and the day summary's cash takes back what the account counted.
    void aCorrectedPaymentAmendedPaidInFull_data() {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("nextDay"); // else the day of the correction, with its day row
        QTest::newRow("amended up") << 12 << true;
        QTest::newRow("amended down") << 8 << true;
        QTest::newRow("saved as it was") << 10 << true;
        QTest::newRow("amended up the same day") << 12 << false;
        QTest::newRow("amended down the same day") << 8 << false;
    }
    void aCorrectedPaymentAmendedPaidInFull() {
        QFETCH(int, quantity);
        QFETCH(bool, nextDay);
        TestWorkstation ws;
        openSaveShop(ws);
        makeBooksAgree(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        ws.prompter().queueAnswer(Prompter::Answer::No); // "Is the bill in Credit?"
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 10);
        QVERIFY(saving.save(sheet, false));
        const long long invno = sheet.invoiceNumber();
        ws.clock().set(ws.clock().now().addDays(1));
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        QVERIFY(edit.save(7, 2, "0", "500"));
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());

        if (nextDay)
            ws.clock().set(ws.clock().now().addDays(1));
        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, invno);
        amended.moveToFirstLine();
        type(amended, SheetBox::Quantity, QString::number(quantity));
        amended.enterQuantity();
        amended.enterDiscount();
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::No); // "Is the bill in Credit?"
        QVERIFY(saving.save(amended, false));
        QCOMPARE(ws.prompter().count(), 1); // the credit question; nothing failed

        const double bill = 90.0 * quantity;
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {invno}), bill);
        QCOMPARE(numberOf(ws,
                          "select coalesce(sum(INC),0)-coalesce(sum(Out),0) from CashinHand "
                          "where Inv_Card=? and Loc in (1, 4)",
                          {invno}),
                 bill);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 200.0);
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());
    }
};

QTEST_GUILESS_MAIN(AmendPaidBillTest)
#include "tst_amendpaidbill.moc"
