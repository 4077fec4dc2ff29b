// "Save This" on an account bill that another counter's bill payment paid in part meanwhile:
// the sheet's payment counts beside that payment, never over it, in the bill, the customer's
// account, the receipts and cash in hand. A bill of paise keeps them from its save to its
// last payment.
#include "BooksFindings.h"
#include "SaveShop.h"

#include "accounts/AccountEntryCorrection.h"
#include "accounts/BillPayment.h"
#include "base/Rounding.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "reports/PendingBillList.h"

#include <QTest>

namespace {

// Customer 7 (balance 200) buys ten S300, net 900, and the bill is left on credit.
bool saveOnCredit(TestWorkstation& ws, InvoiceSaveFlow& saving, InvoiceSheet& sheet) {
    ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Is the bill in Credit?"
    sheet.setSaving(&saving);
    chooseAccount(sheet, 7);
    typeLine(sheet, "S300", 10);
    return saving.save(sheet, false);
}

// The bill payment window's "&OK" on another counter, with the bill as its list shows it.
void payOnTheBill(TestWorkstation& counter, long long invno, const QString& amount) {
    const Database db = counter.db();
    const PendingBill bill{7, "AKRAM TRADERS", invno,
                           db.value("select BillTot from invpar where invno=?", {invno}).toDouble(),
                           db.value("select Rec from invpar where invno=?", {invno}).toDouble()};
    BillPayment payment(counter.session(), bill);
    QVERIFY(payment.checkPassword(""));
    QCOMPARE(payment.submit(amount), BillPayment::Outcome::Posted);
}

} // namespace

class SaveThisTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The sheet's payments go to the posting with the draft the sheet held at its save, as
    // "Save This" hands it over.
    void billPaymentsCountBesideTheSheets_data() {
        // Steps in order: "sheet N" is the sheet's payment of N received, "bill N" a payment
        // of N through the bill payment window of another counter.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("received");        // the bill's Rec
        QTest::addColumn<double>("balance");         // what the customer owes
        QTest::addColumn<QStringList>("receipts");   // Cash rows of the bill, oldest first
        QTest::addColumn<QStringList>("cashInHand"); // Loc:INC, in serial order
        QTest::addColumn<double>("cash");            // cash in hand at the end

        QTest::newRow("no bill payment") << QStringList{"sheet 300"} << 300.0 << 800.0
                                         << QStringList{"300"} << QStringList{"1:300"} << 300.0;
        QTest::newRow("bill payment before the sheet's")
            << QStringList{"bill 400", "sheet 300"} << 700.0 << 400.0 << QStringList{"300", "400"}
            << QStringList{"4:400", "1:300"} << 700.0;
        QTest::newRow("sheet's payment changed twice")
            << QStringList{"sheet 300", "bill 400", "sheet 500"} << 900.0 << 200.0
            << QStringList{"500", "400"} << QStringList{"1:500", "4:400"} << 900.0;
        QTest::newRow("sheet's payment taken back to nothing")
            << QStringList{"sheet 300", "bill 400", "sheet 0"} << 400.0 << 700.0
            << QStringList{"0", "400"} << QStringList{"4:400"} << 400.0;
        QTest::newRow("bill payments on both sides")
            << QStringList{"bill 100", "sheet 300", "bill 200", "sheet 350"} << 650.0 << 450.0
            << QStringList{"350", "100", "200"} << QStringList{"4:100", "1:350", "4:200"} << 650.0;
    }
    void billPaymentsCountBesideTheSheets() {
        QFETCH(QStringList, steps);
        QFETCH(double, balance);
        TestWorkstation ws;
        openSaveShop(ws);
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        const InvoiceDraft saved = sheet.draft();
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=?", {saved.number}), 900.0);

        std::optional<double> shown;
        for (const QString& step : steps) {
            const QString amount = step.section(' ', 1);
            if (step.startsWith("bill")) {
                payOnTheBill(other, saved.number, amount);
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            const InvoiceSaved result =
                InvoicePosting(ws.session())
                    .postPayment(saved, PaymentChoice::receiving(amount.toDouble(), {}));
            QVERIFY2(result.saved, qPrintable(result.failure));
            shown = result.newBalance;
        }

        QTEST(numberOf(ws, "select Rec from invpar where invno=?", {saved.number}), "received");
        QCOMPARE(shown, std::optional<double>(balance));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), balance);
        QCOMPARE(numberOf(ws, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
                 balance);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), balance);
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=7"), balance);
        QTEST(column(ws, "select cstr(Amount) from Cash where invno=? order by rowid",
                     {saved.number}),
              "receipts");
        QTEST(column(ws, "select Loc || ':' || cstr(INC) from CashinHand order by SNO"),
              "cashInHand");
        QTEST(numberOf(ws, "select Bal from CashinHand order by SNO desc limit 1"), "cash");
        // The day's summary counts every payment once.
        QTEST(numberOf(ws, "select Cash from custNet where Accno=7"), "received");
    }

    // One S300 (90.00) less 0.40 over all: a bill of 89.60 left on credit. The bill, the
    // account and the balance sheet keep the paise, the pending bills offer them, and paying
    // what is open settles the bill and the account exactly.
    void aBillOfPaiseIsKeptAndPaidToThePaisa() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Is the bill in Credit?"
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 1);
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        type(sheet, SheetBox::Amount, "0.40");
        QVERIFY(sheet.leaveAmount());
        QCOMPARE(sheet.figures().netAmountText(), QString("89.60"));
        QVERIFY(saving.save(sheet, false));
        const InvoiceDraft saved = sheet.draft();
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=?", {saved.number}), 89.6);
        const InvoiceSaved credit =
            InvoicePosting(ws.session()).postPayment(saved, PaymentChoice::receiving(0, {}));
        QVERIFY2(credit.saved, qPrintable(credit.failure));

        QCOMPARE(column(ws, "select cstr(BillTot) || '/' || cstr(Rec) from invpar where invno=?",
                        {saved.number}),
                 QStringList{"89.6/0"});
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 289.6);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 289.6);
        const QList<PendingBillRow> pending = PendingBillList::read(
            ws.db(), PendingBillList::Range::Pending, ReportPeriod::today(ws.clock().today()));
        QCOMPARE(pending.size(), 1);
        QCOMPARE(PendingBillList::texts(pending.first()).mid(5),
                 (QStringList{"89.60", "0.00", "89.60"}));

        // Paid in full through the bill payment: what it offers is what is open.
        const std::optional<PendingBill> bill = PendingBillList::loadable(pending.first());
        QVERIFY(bill);
        BillPayment payment(ws.session(), *bill);
        QVERIFY(payment.checkPassword(""));
        QCOMPARE(payment.outstandingText(), QString("89.60"));
        QVERIFY(payment.checkAmount(payment.outstandingText()));
        QCOMPARE(payment.submit(payment.outstandingText()), BillPayment::Outcome::Posted);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {saved.number}), 89.6);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 200.0);
        QCOMPARE(numberOf(ws, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
                 200.0);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 200.0);
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=7"), 200.0);
        QCOMPARE(column(ws, "select Loc || ':' || cstr(INC) from CashinHand order by SNO"),
                 QStringList{"4:89.6"});
        QVERIFY(PendingBillList::read(ws.db(), PendingBillList::Range::Pending,
                                      ReportPeriod::today(ws.clock().today()))
                    .isEmpty());
        QCOMPARE(booksFindingsAt(ws.db(), {"Customer 7", "Invoice", "Cash book"}), QString());
    }

    // The sheet itself: a bill payment taken at another counter after the save, then "Save
    // This"; the sheet shows what the customer owes after both.
    void theSheetShowsTheBalanceAfterABillPayment() {
        TestWorkstation ws;
        openSaveShop(ws);
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        const long long invno = sheet.invoiceNumber();
        payOnTheBill(other, invno, "400");
        type(sheet, SheetBox::Recovery, "300");
        sheet.enterRecovery();
        QCOMPARE(sheet.newBalanceText(), QString("800.00")); // the sheet knows only its own

        sheet.saveThis();

        QCOMPARE(ws.prompter().count(), 1); // the credit question; nothing failed
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {invno}), 700.0);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 400.0);
        QCOMPARE(column(ws, "select Detail || '=' || cstr(Amount) from assets where Code='7'"),
                 QStringList{"AKRAM TRADERS (To Rec)=400"});
        QCOMPARE(sheet.previousBalanceCaption(), QString("New Balance ="));
        QCOMPARE(sheet.previousBalanceText(), QString("400.00"));
        QVERIFY(!sheet.saveThisEnabled());
    }

    // "Save This" again on the same sheet replaces what the first one received: the sheet's
    // previous balance is then the new balance, which already holds the bill, and neither
    // the balance shown nor the receivable may count the bill twice.
    void aSecondSaveThisReplacesTheFirst_data() {
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<double>("balance");
        QTest::newRow("more the second time") << QStringList{"300", "500"} << 600.0;
        QTest::newRow("less the second time") << QStringList{"500", "100"} << 1000.0;
        QTest::newRow("nothing the second time") << QStringList{"300", "0"} << 1100.0;
        QTest::newRow("three times") << QStringList{"300", "500", "700"} << 400.0;
    }
    void aSecondSaveThisReplacesTheFirst() {
        QFETCH(QStringList, payments);
        QFETCH(double, balance);
        TestWorkstation ws;
        openSaveShop(ws);
        makeBooksAgree(ws);
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        const long long invno = sheet.invoiceNumber();
        for (const QString& received : payments) {
            type(sheet, SheetBox::Recovery, received);
            sheet.enterRecovery();
            sheet.saveThis();
        }

        QCOMPARE(ws.prompter().count(), 1); // the credit question; nothing failed
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {invno}),
                 payments.last().toDouble());
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), balance);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), balance);
        QCOMPARE(sheet.previousBalanceText(), Rounding::formatted(balance, 2));
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());
    }

    // The bill's own ledger line corrected on the account between two "Save This": the
    // correction is no bill payment, so the second payment is all the bill received, in its
    // Rec and its cash in hand alike.
    void aCorrectedLineIsNoBillPayment() {
        TestWorkstation ws;
        openSaveShop(ws);
        makeBooksAgree(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        const long long invno = sheet.invoiceNumber();
        type(sheet, SheetBox::Recovery, "300");
        sheet.enterRecovery();
        sheet.saveThis();
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        QVERIFY(edit.save(7, 2, "0", "100"));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 1000.0);
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());

        type(sheet, SheetBox::Recovery, "500");
        sheet.enterRecovery();
        sheet.saveThis();

        QCOMPARE(ws.prompter().count(), 1); // the credit question; nothing failed
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {invno}), 500.0);
        QCOMPARE(numberOf(ws,
                          "select coalesce(sum(INC),0)-coalesce(sum(Out),0) from CashinHand "
                          "where Inv_Card=? and Loc in (1, 4)",
                          {invno}),
                 500.0);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 600.0);
        QCOMPARE(booksFindings(ws.db()).join("\n"), QString());
    }
};

QTEST_GUILESS_MAIN(SaveThisTest)
#include "tst_savethis.moc"
