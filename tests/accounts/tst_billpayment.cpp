// Payments against a pending bill: the login password opening the amount, the open amount in
// exact cents, the bill and the customer's account posted as one receipt, counter sales, a
// failure anywhere writing nothing, and two counters paying one bill.
#include "BillShop.h"
#include "RefusedWrites.h"

#include "accounts/AccountEntryCorrection.h"
#include "accounts/BillPayment.h"
#include "base/TypedNumber.h"
#include "data/LoginPassword.h"

#include <QTest>

using namespace CreditDebtShop;
using namespace BillShop;

namespace {

// A payment window's logic with the password already taken.
BillPayment opened(TestWorkstation& ws, const PendingBill& bill) {
    // The payment is built first and given the password before it is returned, because submit
    // posts nothing until a password is accepted. The empty password is the shop's starting one,
    // as the password test's change from empty shows. qFatal stops the whole run rather than
    // failing one test.
    BillPayment payment(ws.session(), bill);
    if (!payment.checkPassword(""))
        qFatal("The empty login password was refused");
    return payment;
}

} // namespace

class BillPaymentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A bill's payment corrected on the account: the bill's received amount, its `cash` row
    // and its cash in hand move by the difference with the account.
    void aPaymentCorrectedMovesTheBill() {
        TestWorkstation ws;
        openBillShop(ws);
        // Bill 15 holds 400 of 1000 received; paying 100 takes it to 500 and writes entry 2 of
        // account 7.
        BillPayment payment = opened(ws, AhmedBill);
        QCOMPARE(payment.submit("100"), BillPayment::Outcome::Posted);
        // The correction is made the next day, so its Cash, CashinHand and custNet rows carry 16
        // March.
        ws.clock().set(QDateTime(Today.addDays(1), {9, 0}));
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        // Entry 2 is corrected from 100 to 60: the 40 difference comes off the bill (500 to 460),
        // goes into Cash and CashinHand as -40, and raises the customer's balance from 900 to 940.
        QVERIFY(edit.save(7, 2, "0", "60"));
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=15"), 460.0);
        QCOMPARE(rowsOf(ws, "select dat, invno, Amount from Cash order by rowid"),
                 (QStringList{"2026-03-15|15|100.00", "2026-03-16|15|-40.00"}));
        QCOMPARE(
            rowsOf(ws, "select Loc, Inv_Card, Detail, INC, Out from CashinHand where "
                       "dat='2026-03-16'"),
            QStringList{"4|15|Submission in peding bill from  AHMED (correction)|-40.00|0.00"});
        QCOMPARE(numberOf(ws, "select coalesce(sum(INC), 0) from CashinHand where Inv_Card=15"),
                 60.0);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 940.0);
        QCOMPARE(rowsOf(ws, "select Dat, Cash, Net from custNet where Accno=7 order by Dat"),
                 (QStringList{"2026-03-15|100.00|900.00", "2026-03-16|60.00|940.00"}));
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 940.0);
    }

    void aPaymentPostsAsACustomerReceipt() {
        TestWorkstation ws;
        openBillShop(ws);
        BillPayment payment = opened(ws, AhmedBill);
        // The open amount is the bill's 1000 total less 400 received.
        QCOMPARE(payment.outstandingText(), QString("600.00"));
        QCOMPARE(payment.submit("250"), BillPayment::Outcome::Posted);
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(payment.bill().received, 650.0);
        QCOMPARE(rowsOf(ws, "select invno, Rec from invpar where Accno=7 order by invno"),
                 (QStringList{"14|0.00", "15|650.00"}));
        // The receipt's entry records the counter name and 250 on the debit side, its running
        // balance going from 1000 to 750.
        QCOMPARE(rowsOf(ws, "select nbr, Dat, Detail, invno, Curramt, Credit, Debit, Bal "
                            "from AccDet where accno=7 and nbr>1"),
                 QStringList{"2|2026-03-15|Amount received in Pending Bill No: 15 ( By 0 : "
                             "[ COUNTER-1 ] )|0|0.00|0.00|250.00|750.00"});
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 750.0);
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount, invno from Cash"),
                 QStringList{"2026-03-15|7|AHMED|250.00|15"});
        QCOMPARE(rowsOf(ws, "select Loc, Inv_Card, Detail, dat, INC, Out, Bal from CashinHand"),
                 QStringList{
                     "4|15|Submission in peding bill from  AHMED|2026-03-15|250.00|0.00|250.00"});
        // The day row opens with the 1000 owed before, adds 250 cash and nets 750; the same 750
        // goes to the balance sheet under the account's code.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Return, Loan, Cash, Net from custNet"),
                 QStringList{"2026-03-15|1000.00|0.00|0.00|0.00|250.00|750.00"});
        QCOMPARE(rowsOf(ws, "select Code, Detail, Amount from assets"),
                 QStringList{"7|AHMED (To Rec)|750.00"});

        // A second payment the same day is measured against what the first left, moves the
        // same day row and settles the bill; then nothing more is open.
        QCOMPARE(payment.outstandingText(), QString("350.00"));
        // 350 is exactly what is open. The same day row now holds 600 cash and nets 400, Cash gets
        // a second row, and the running cash in hand reaches 600.
        QCOMPARE(payment.submit("350"), BillPayment::Outcome::Posted);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=15"), 1000.0);
        QCOMPARE(rowsOf(ws, "select Dat, Op, Loan, Cash, Net from custNet"),
                 QStringList{"2026-03-15|1000.00|0.00|600.00|400.00"});
        QCOMPARE(rowsOf(ws, "select Amount, invno from Cash order by rowid"),
                 (QStringList{"250.00|15", "350.00|15"}));
        QCOMPARE(numberOf(ws, "select Bal from CashinHand order by SNO desc limit 1"), 600.0);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 400.0);
        QCOMPARE(payment.outstandingText(), QString("0.00"));
        // With nothing open, even 1 is refused.
        QCOMPARE(payment.submit("1"), BillPayment::Outcome::Refused);
        QCOMPARE(ws.prompter().last().text, QString("Balance is only Rs: 0. Can not Submit"));
    }

    void amountsAgainstTheOpenAmount_data() {
        QTest::addColumn<double>("billTotal");
        QTest::addColumn<double>("received");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("entered");  // Enter in "Current Submission" moves on
        QTest::addColumn<int>("outcome");   // of "&OK"
        QTest::addColumn<QString>("said");  // the message of "&OK", if any
        QTest::addColumn<QString>("title"); // of the messages of Enter and "&OK"
        // Outcomes go into the data table as ints and are compared as ints below.
        const int posted = int(BillPayment::Outcome::Posted);
        const int refused = int(BillPayment::Outcome::Refused);
        const int nothing = int(BillPayment::Outcome::Nothing);
        const QString exceed = "Exceed";
        QTest::newRow("the whole open amount")
            << 1000.0 << 400.0 << "600.00" << true << posted << ""
            << "";
        // 700 and 601 both exceed the 600 open (1000 total less 400 received); Enter refuses them
        // and OK reports the open amount.
        QTest::newRow("beyond it") << 1000.0 << 400.0 << "700" << false << refused
                                   << "Balance is only Rs: 600. Can not Submit"
                                   << "Invalid";
        QTest::newRow("a rupee beyond it") << 1000.0 << 400.0 << "601" << false << refused
                                           << "Balance is only Rs: 600. Can not Submit"
                                           << "Invalid";
        // A paid bill leaves 0 open and an overpaid one -1, so even one rupee is refused; the
        // message prints the negative amount as it stands.
        QTest::newRow("a fully paid bill") << 1000.0 << 1000.0 << "1" << false << refused
                                           << "Balance is only Rs: 0. Can not Submit"
                                           << "Invalid";
        QTest::newRow("an overpaid bill") << 1000.0 << 1001.0 << "1" << false << refused
                                          << "Balance is only Rs: -1. Can not Submit"
                                          << "Invalid";
        // 0 and an empty box pass Enter, but OK does nothing and says nothing.
        QTest::newRow("nothing") << 1000.0 << 400.0 << "0" << true << nothing << ""
                                 << "";
        QTest::newRow("an empty box") << 1000.0 << 400.0 << "" << true << nothing << ""
                                      << "";
        QTest::newRow("paise") << 1000.0 << 400.0 << "250.50" << true << posted << ""
                               << "";
        QTest::newRow("a paisa beyond it") << 1000.0 << 400.0 << "600.01" << false << refused
                                           << "Balance is only Rs: 600. Can not Submit"
                                           << "Invalid";
        // Text that is no number, or 1000000000, fails both checks with Check the Number and no
        // balance text.
        QTest::newRow("not a number") << 1000.0 << 400.0 << "1.2.3" << false << refused << ""
                                      << "Check the Number";
        QTest::newRow("too large") << 1000.0 << 400.0 << "1000000000" << false << refused << ""
                                   << "Check the Number";
        // A bill of paise is measured to the cent, where a comparison in whole numbers would
        // let 600 pass against 599.60 open; what is open is paid to the paisa.
        QTest::newRow("a rupee beyond a bill of paise")
            << 1000.0 << 400.4 << "600" << false << refused
            << "Balance is only Rs: 599.6. Can not Submit"
            << "Invalid";
        // With 599.60 open, 599 passes and leaves 0.60 open.
        QTest::newRow("its whole rupees") << 1000.0 << 400.4 << "599" << true << posted << ""
                                          << "";
        // 30.99 against 30.99 open shows the comparison to the cent lets the whole amount through.
        QTest::newRow("all that is open") << 30.99 << 0.0 << "30.99" << true << posted << ""
                                          << "";
    }
    void amountsAgainstTheOpenAmount() {
        QFETCH(double, billTotal);
        QFETCH(double, received);
        QFETCH(QString, typed);
        QFETCH(bool, entered);
        QFETCH(int, outcome);
        QFETCH(QString, said);
        QFETCH(QString, title);
        TestWorkstation ws;
        openBillShop(ws);
        // The file's bill gets the same total and received as the PendingBill handed to the
        // payment, so screen and file agree before anything is typed.
        ws.db().run("update invpar set BillTot=?, Rec=? where invno=15", {billTotal, received});
        const QStringList before = everythingPaid(ws);
        BillPayment payment = opened(ws, {7, "AHMED", 15, billTotal, received});

        // checkAmount is the check Enter in the amount box runs: it returns whether the cursor may
        // move on, and shows one message when it may not.
        QCOMPARE(payment.checkAmount(typed), entered);
        QCOMPARE(ws.prompter().count(), entered ? 0 : 1);
        // For amounts over the open one, Enter's message is the critical Exceed one, which differs
        // from the Balance is only text OK gives.
        if (!entered && outcome == int(BillPayment::Outcome::Refused) && said.startsWith("Bal")) {
            QCOMPARE(ws.prompter().last().text, QString("Received amount exceeding the balance"));
            QCOMPARE(ws.prompter().last().title, QString("Exceed"));
            QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        }
        // Clearing the prompter makes the counts below those of submit alone.
        ws.prompter().clear();

        QCOMPARE(int(payment.submit(typed)), outcome);
        if (outcome == int(BillPayment::Outcome::Posted)) {
            // For posted rows every figure moves by the typed amount; with paise, 250.50 takes Rec
            // from 400 to 650.50 and the customer's 1000 to 749.50.
            const double paid = TypedNumber::valueOf(typed);
            QCOMPARE(numberOf(ws, "select Rec from invpar where invno=15"), received + paid);
            QCOMPARE(payment.bill().received, received + paid);
            QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 1000 - paid);
            QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 1000 - paid);
            QCOMPARE(numberOf(ws, "select INC from CashinHand"), paid);
            return;
        }
        // Refused or empty amounts show at most one message and leave every paid figure, and the
        // payment's own bill, as they were.
        QCOMPARE(ws.prompter().count(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty()) {
            QCOMPARE(ws.prompter().last().title, title);
            if (!said.isEmpty())
                QCOMPARE(ws.prompter().last().text, said);
        }
        QCOMPARE(everythingPaid(ws), before);
        QCOMPARE(payment.bill().received, received);
    }

    void theLoginPasswordOpensTheAmount() {
        TestWorkstation ws;
        openBillShop(ws);
        // The password goes from empty to shop9; the kept line then holds neither empty text nor
        // the plain capitals, so typing the stored line itself must be refused as well.
        QCOMPARE(LoginPassword(ws.session()).change("", "shop9", "shop9"), PasswordChange::Changed);
        const QString stored = ws.session().kept().localPasswordLine;
        QVERIFY(!stored.isEmpty() && stored != "SHOP9");
        const QStringList before = everythingPaid(ws);
        ws.prompter().clear();

        // Built directly rather than through opened(), so no password has been taken yet.
        BillPayment payment(ws.session(), AhmedBill);
        // Nothing is taken before the password.
        QCOMPARE(payment.submit("100"), BillPayment::Outcome::Nothing);
        // Empty text, a near miss and the stored line each fail with the same critical message and
        // leave the password unaccepted.
        for (const QString& wrong : {QString(""), QString("shop8"), stored}) {
            QVERIFY(!payment.checkPassword(wrong));
            QVERIFY(!payment.passwordAccepted());
            QCOMPARE(ws.prompter().last().text, QString("Invalid PassWord"));
            QCOMPARE(ws.prompter().last().title, QString("Invalid"));
            QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        }
        QCOMPARE(payment.submit("100"), BillPayment::Outcome::Nothing);
        QCOMPARE(everythingPaid(ws), before);
        ws.prompter().clear();
        // Compared in capitals, as the login is.
        QVERIFY(payment.checkPassword("Shop9"));
        QVERIFY(payment.passwordAccepted());
        QCOMPARE(ws.prompter().count(), 0);
        // Once accepted, the same payment posts without asking again.
        QCOMPARE(payment.submit("100"), BillPayment::Outcome::Posted);
    }

    void aCounterSaleChangesOnlyItsBill() {
        TestWorkstation ws;
        openBillShop(ws);
        QStringList expected = everythingPaid(ws);
        // In the paid snapshot only the counter bill's line changes, its received going from
        // 250.00 to 500.00; no account rows appear or move.
        expected.replaceInStrings("16|500.00|250.00", "16|500.00|500.00");
        BillPayment payment = opened(ws, CounterBill);
        QCOMPARE(payment.submit("250"), BillPayment::Outcome::Posted);
        QCOMPARE(everythingPaid(ws), expected);
        QCOMPARE(payment.bill().received, 500.0);
    }

    void everyPaymentKeepsItsOwnCashRow() {
        TestWorkstation ws;
        openBillShop(ws);
        // The bill's earlier receipts, one of them written by another program.
        ws.db().run("insert into Cash (dat, Accno, Name, Amount, invno) "
                    "values ('2026-03-02', 7, 'AHMED', 300, 15)");
        ws.db().run("insert into Cash (dat, Accno, Name, Amount, invno) "
                    "values ('2026-03-03', 7, 'AHMED', 100, 15)");
        BillPayment payment = opened(ws, AhmedBill);
        QCOMPARE(payment.submit("200"), BillPayment::Outcome::Posted);
        QCOMPARE(rowsOf(ws, "select dat, Amount from Cash where invno=15 order by rowid"),
                 (QStringList{"2026-03-02|300.00", "2026-03-03|100.00", "2026-03-15|200.00"}));
    }

    void balancesComeFromTheAccount() {
        TestWorkstation ws;
        openBillShop(ws);
        // The stored balance and the balance sheet row are behind the account's entries, and
        // the entries carry paise.
        ws.db().run("update customer set Balance=990 where accno=7");
        ws.db().run("update AccDet set Credit=1000.6, Bal=1000.6 where accno=7");
        ws.db().run(
            "insert into assets (Code, Detail, Amount) values ('7', 'AHMED (To Rec)', 985)");
        ws.db().run("insert into custNet (Accno, Dat, Op, Sale, Return, Loan, Cash, Net) "
                    "values (7, '2026-03-01', 600, 900, 0, 100, 0, 1000.6)");
        BillPayment payment = opened(ws, AhmedBill);
        QCOMPARE(payment.submit("600"), BillPayment::Outcome::Posted);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 400.6);
        // The new day row carries the same Op, Sale and Loan as the 1 March row, and its Net is
        // the entries' 1000.60 less the 600 paid.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Loan, Cash, Net from custNet where Dat="
                            "'2026-03-15'"),
                 QStringList{"2026-03-15|600.00|900.00|100.00|600.00|400.60"});
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 400.6);

        // A balance of 0.60 is still owed; nothing owed leaves the balance sheet.
        ws.db().run("update invpar set BillTot=2000 where invno=15");
        // A second view of bill 15 with 1000 open; paying 400 leaves 0.60 owed, which stays on the
        // balance sheet.
        BillPayment more = opened(ws, {7, "AHMED", 15, 2000, 1000});
        QCOMPARE(more.submit("400"), BillPayment::Outcome::Posted);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 0.6);
        // The first entry made whole, with the running balances it carries.
        ws.db().run("update AccDet set Credit=1001, Bal=Bal+0.4 where accno=7 and nbr=1");
        ws.db().run("update AccDet set Bal=Bal+0.4 where accno=7 and nbr>1");
        ws.db().run("update customer set Balance=Balance+0.4 where accno=7");
        QCOMPARE(more.submit("1"), BillPayment::Outcome::Posted);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 0.0);
        QCOMPARE(numberOf(ws, "select count(*) from assets where Code='7'"), 0.0);
    }

    void aCustomerWithoutDayRowsStartsFromTheBalanceBefore() {
        TestWorkstation ws;
        openBillShop(ws);
        // Account 8 has no custNet rows, so the new day row opens with the 250 owed before and
        // nets 150 after 100 paid.
        BillPayment payment = opened(ws, ObrienBill);
        QCOMPARE(payment.submit("100"), BillPayment::Outcome::Posted);
        QCOMPARE(rowsOf(ws, "select Accno, Op, Sale, Return, Loan, Cash, Net from custNet"),
                 QStringList{"8|250.00|0.00|0.00|0.00|100.00|150.00"});
        QCOMPARE(rowsOf(ws, "select Amount from assets where Code='8'"), QStringList{"150.00"});
    }

    void aFailureAtAnyStatementWritesNothing_data() {
        QTest::addColumn<PendingBill>("bill");
        QTest::newRow("a customer's bill") << AhmedBill;
        QTest::newRow("a counter sale's bill") << CounterBill;
    }
    void aFailureAtAnyStatementWritesNothing() {
        QFETCH(PendingBill, bill);
        int refused = 0;
        // Each pass starts a fresh shop and makes statement n of the payment fail, counting up
        // from 1. Once n passes the number of statements the payment uses, the fault is never
        // reached and the payment must post. refused > 1 then shows that several statements were
        // each undone. 200 bounds the loop, which ends in QFAIL.
        for (int statement = 1; statement < 200; ++statement) {
            TestWorkstation ws;
            openBillShop(ws);
            const QStringList before = everythingPaid(ws);
            BillPayment payment = opened(ws, bill);
            ws.session().failStatementAfter(statement);
            const BillPayment::Outcome outcome = payment.submit("250");
            const bool reached = ws.session().injectedFaultReached();
            // The fault is switched off before the checks so the test's own queries run.
            ws.session().failStatementAfter(0);
            if (!reached) {
                QCOMPARE(outcome, BillPayment::Outcome::Posted);
                QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {bill.invoiceNumber}),
                         bill.received + 250);
                QVERIFY(refused > 1);
                return;
            }
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(outcome == BillPayment::Outcome::Failed, qPrintable(where));
            ++refused;
            QCOMPARE(ws.prompter().count(), 1);
            const ScriptedPrompter::Call& said = ws.prompter().last();
            QCOMPARE(said.title, QString("Customer Payments"));
            QVERIFY2(said.text.startsWith("The payment was not saved: "), qPrintable(said.text));
            // The message names what ws.db().where() returns, beside the reason.
            QVERIFY(said.text.contains(ws.db().where()));
            // Whichever statement failed, nothing of the payment is left in the file.
            QVERIFY2(everythingPaid(ws) == before, qPrintable(where));
            // The window goes on showing what the file holds.
            QCOMPARE(payment.bill().received, bill.received);
        }
        QFAIL("the payment never got through");
    }

    void aRefusedRowFailsThePaymentWhole() {
        TestWorkstation ws;
        openBillShop(ws);
        // Inserts into AccDet are refused with the reason the disk is full; that reason reaches
        // the single message, nothing is written, and the bill still shows 400 received.
        refuseWrites(ws.db(), "no_entries", "insert", "AccDet", "the disk is full");
        const QStringList before = everythingPaid(ws);
        BillPayment payment = opened(ws, AhmedBill);
        QCOMPARE(payment.submit("600"), BillPayment::Outcome::Failed);
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(ws.prompter().last().text.contains("the disk is full"));
        QCOMPARE(everythingPaid(ws), before);
        QCOMPARE(payment.bill().received, 400.0);
    }

    void twoCountersPayOneBill() {
        TestWorkstation first;
        openBillShop(first);
        // A second counter joins the first one's shop a minute later, so both write the same file
        // and each AccDet detail names its own counter.
        TestWorkstation second("COUNTER-2");
        second.clock().set(QDateTime(Today, {10, 1}));
        second.joinShopOf(first);
        // Both windows show 600 open before either pays.
        BillPayment one = opened(first, AhmedBill);
        BillPayment other = opened(second, AhmedBill);
        QCOMPARE(one.submit("300"), BillPayment::Outcome::Posted);
        // The second counts after the first: it adds to what the bill holds now.
        QCOMPARE(other.submit("200"), BillPayment::Outcome::Posted);
        QCOMPARE(other.bill().received, 900.0);
        QCOMPARE(numberOf(first, "select Rec from invpar where invno=15"), 900.0);
        // 600 open on its screen, 100 in the file: refused, and the screen catches up.
        QCOMPARE(one.outstandingText(), QString("300.00"));
        QCOMPARE(one.checkAmount("300"), true);
        QCOMPARE(one.submit("300"), BillPayment::Outcome::Refused);
        QCOMPARE(first.prompter().last().text, QString("Balance is only Rs: 100. Can not Submit"));
        QCOMPARE(one.bill().received, 900.0);
        QCOMPARE(one.outstandingText(), QString("100.00"));
        QCOMPARE(numberOf(first, "select Rec from invpar where invno=15"), 900.0);
        // The customer's 1000 falls by both payments to 500, on one shared day row.
        QCOMPARE(numberOf(first, "select Balance from customer where accno=7"), 500.0);
        QCOMPARE(rowsOf(first, "select Cash, Net from custNet"), QStringList{"500.00|500.00"});
        QCOMPARE(rowsOf(first, "select Detail from AccDet where accno=7 and nbr>1 order by nbr"),
                 (QStringList{"Amount received in Pending Bill No: 15 ( By 0 : [ COUNTER-1 ] )",
                              "Amount received in Pending Bill No: 15 ( By 0 : [ COUNTER-2 ] )"}));
    }
};

// No window is opened here, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(BillPaymentTest)
#include "tst_billpayment.moc"
