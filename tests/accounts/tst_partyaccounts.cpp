// The parties' side of credit and debt: a new party with its opening amount, payments to and
// receipts from a party posted three ways with the day row and the balance sheet row, the
// proposed number, finding a party, corrections and the account report.
#include "BooksFindings.h"
#include "CreditDebtShop.h"

#include "accounts/AccountDetailReport.h"
#include "accounts/AccountEntryCorrection.h"
#include "accounts/PartyAccounts.h"

#include <QTest>

using namespace CreditDebtShop;

namespace {

AccountSaved addParty(TestWorkstation& ws, const QString& number, const QString& name,
                      const QString& amount, const QString& detail = "Details") {
    // The six fields are number, name, detail, shown amount, paid and received. A new party uses
    // only the shown amount.
    return PartyAccounts(ws.session()).add({number, name, detail, amount, "", ""});
}

AccountSaved payParty(TestWorkstation& ws, long long accno, const QString& paid,
                      const QString& received, const QString& shown = "1000") {
    // Read the stored name so the save names the party as it is. The shown amount is not what the
    // balance comes from: tests pass 999 or 299 and expect the balance recomputed from the
    // entries.
    const QString name = ws.db().value("select Name from topay where accno=?", {accno}).toString();
    return PartyAccounts(ws.session())
        .save({QString::number(accno), name, "Details", shown, paid, received});
}

} // namespace

class PartyAccountsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstUnusedNumber() {
        TestWorkstation ws;
        openShop(ws);
        // The sample shop already uses numbers 1 to 3 and 5, so the first unused number is 4, not
        // one past the highest. With no parties the proposal is 1.
        QCOMPARE(PartyAccounts(ws.session()).proposedNumber(), 4LL);
        ws.db().run("delete from topay");
        QCOMPARE(PartyAccounts(ws.session()).proposedNumber(), 1LL);
    }

    void aNewPartyWithItsOpeningAmount_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("sheet");
        // A positive amount gives an opening entry, a PartyLoan receipt and a liab row. Zero posts
        // nothing. A negative amount gives the entry and the liab row but no PartyLoan row.
        QTest::newRow("owed to the party")
            << "5000.5" << QStringList{"1|0|Opening Amount|5000.50|0.00|5000.50"}
            << QStringList{"2026-03-15|4|NEW LINE|5000.50"}
            << QStringList{"4|NEW LINE (To pay)|5000.50"};
        QTest::newRow("nothing owed") << "0" << QStringList{} << QStringList{} << QStringList{};
        // The party owes the shop: its opening entry keeps the amount through every recompute.
        QTest::newRow("owed by the party")
            << "-300" << QStringList{"1|0|Opening Amount|-300.00|0.00|-300.00"} << QStringList{}
            << QStringList{"4|NEW LINE (To pay)|-300.00"};
    }
    void aNewPartyWithItsOpeningAmount() {
        QFETCH(QString, amount);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, received);
        QFETCH(QStringList, sheet);
        TestWorkstation ws;
        openShop(ws);
        // The name is passed with leading spaces and in lowercase. It is saved trimmed and
        // upper-cased, and the detail is left empty.
        const AccountSaved added = addParty(ws, "4", "  new line", amount, "");
        QVERIFY(added.saved);
        QCOMPARE(added.name, QString("NEW LINE"));
        const double value = amount.toDouble();
        QCOMPARE(added.balance, value);
        // Amounts are stored with two decimals, so "5000.5" is read back as 5000.50.
        QCOMPARE(rowsOf(ws, "select Name, Amt from topay where accno=4"),
                 QStringList{"NEW LINE|" + QString::number(value, 'f', 2)});
        QCOMPARE(
            rowsOf(ws, "select sno, Nbr, Detail, Debit, credit, Bal from PartyDet where accno=4"),
            entries);
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount from PartyLoan"), received);
        QCOMPARE(rowsOf(ws, "select Code, Detail, Amount from liab"), sheet);
        // The new party's day row opens at 0.00 and stands at the opening amount.
        QCOMPARE(rowsOf(ws, "select Accno, dat, Amount, Op from PartyNet where Accno=4"),
                 QStringList{"4|2026-03-15|" + QString::number(value, 'f', 2) + "|0.00"});
        // An opening amount is no cash.
        QCOMPARE(numberOf(ws, "select count(*) from CashinHand"), 0.0);

        // A later payment recomputes from the entries: the opening amount stays in.
        QVERIFY(payParty(ws, 4, "100", "", "0").saved);
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=4"), value - 100);
    }

    void addingIsRefused_data() {
        QTest::addColumn<QStringList>("entry"); // number, name, amount
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // The box is stored and compared as an int, the column type QTest needs here.
        QTest::addColumn<int>("focus");
        QTest::newRow("no number") << QStringList{"", "NEW", "10"} << "Enter the Acc No, Please"
                                   << "Amount Missing" << int(AccountSaved::Box::Number);
        QTest::newRow("no name") << QStringList{"4", "  ", "10"} << "Enter the Name, Please"
                                 << "Name Missing" << int(AccountSaved::Box::Name);
        QTest::newRow("no amount") << QStringList{"4", "NEW", ""} << "Enter the amount, Please"
                                   << "Amount Missing" << int(AccountSaved::Box::Amount);
        // Number 5 already belongs to the sample party MEDIX.
        QTest::newRow("a number in use")
            << QStringList{"5", "NEW", "10"}
            << "The party with the same code already exist. Can not add"
            << "Duplicate" << int(AccountSaved::Box::Number);
    }
    void addingIsRefused() {
        QFETCH(QStringList, entry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, focus);
        TestWorkstation ws;
        openShop(ws);
        // A refusal must show exactly one message and leave every posted row as it was.
        const QStringList before = everythingPosted(ws);
        const AccountSaved added = addParty(ws, entry[0], entry[1], entry[2]);
        QVERIFY(!added.saved);
        QCOMPARE(int(added.focus), focus);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(everythingPosted(ws), before);
    }

    void paymentAndReceiptPostThreeWays() {
        TestWorkstation ws;
        openShop(ws);
        // Party 2 stands at 1000. It is paid 200 and then receives 50.50, giving 1000 - 200 + 50.5
        // = 850.5. The shown 999 is ignored.
        const AccountSaved saved = payParty(ws, 2, "200", "50.5", "999");
        QVERIFY(saved.saved);
        QCOMPARE(saved.balance, 850.5);
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=2"), 850.5);
        // The payment is posted before the receipt. That gives entry 2 at 800.00 (credit) and
        // entry 3 at 850.50 (debit).
        QCOMPARE(rowsOf(ws, "select sno, Dat, Detail, Debit, credit, Bal from PartyDet "
                            "where accno=2 and sno>1 order by sno"),
                 (QStringList{"2|2026-03-15|Amount Paid|0.00|200.00|800.00",
                              "3|2026-03-15|Amount Received|50.50|0.00|850.50"}));
        // Each movement also goes to the cash book (Loc 3). The payment goes to CashPaid and the
        // receipt to PartyLoan.
        QCOMPARE(rowsOf(ws, "select Loc, Detail, INC, Out from CashinHand order by SNO"),
                 (QStringList{"3|Cash Paid to party No :2  ZAFAR TRADERS|0.00|200.00",
                              "4|Cash Received from party No :2  ZAFAR TRADERS|50.50|0.00"}));
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount, cardno from CashPaid"),
                 QStringList{"2026-03-15|2|ZAFAR TRADERS|200.00|0"});
        QCOMPARE(rowsOf(ws, "select Accno, Name, Amount from PartyLoan"),
                 QStringList{"2|ZAFAR TRADERS|50.50"});
        // Today's row opens where the latest earlier day did; the other days' rows go.
        QCOMPARE(rowsOf(ws, "select dat, Amount, Op from PartyNet where Accno=2"),
                 QStringList{"2026-03-15|850.50|400.00"});
        // The balance sheet row carries the party's name with "(To pay)" and the amount owed.
        QCOMPARE(rowsOf(ws, "select Code, Detail, Amount from liab"),
                 QStringList{"2|ZAFAR TRADERS (To pay)|850.50"});

        // The same day again: one row, at the new amount.
        QVERIFY(payParty(ws, 2, "0.5", "").saved);
        QCOMPARE(rowsOf(ws, "select dat, Amount, Op from PartyNet where Accno=2"),
                 QStringList{"2026-03-15|850.00|400.00"});
        QCOMPARE(numberOf(ws, "select Amount from liab where Code='2'"), 850.0);
        // Half a rupee is a cash movement like any other.
        QCOMPARE(rowsOf(ws, "select Loc, INC, Out from CashinHand where SNO=3"),
                 QStringList{"3|0.00|0.50"});
    }

    void nothingPaidKeepsTheAmountOfTheEntries() {
        TestWorkstation ws;
        openShop(ws);
        const QStringList before = everythingPosted(ws);
        // With paid and received both empty the save succeeds but posts nothing. The balance is
        // 300 from the entries, not the 299 shown.
        const AccountSaved saved = payParty(ws, 3, "", "", "299");
        QVERIFY(saved.saved);
        QCOMPARE(saved.balance, 300.0);
        QCOMPARE(everythingPosted(ws), before);
        // A save with nothing paid can still rename. The name is trimmed and upper-cased, and the
        // apostrophe is kept.
        QVERIFY(PartyAccounts(ws.session()).save({"3", " d'souza", "", "300", "", ""}).saved);
        QCOMPARE(rowsOf(ws, "select Name, Amt from topay where accno=3"),
                 QStringList{"D'SOUZA|300.00"});
    }

    void savingIsRefused() {
        TestWorkstation ws;
        openShop(ws);
        const QStringList before = everythingPosted(ws);
        // Number 9 is not a party, so the cursor is sent to the Add box.
        const AccountSaved unknown =
            PartyAccounts(ws.session()).save({"9", "NEW", "", "0", "10", ""});
        QVERIFY(!unknown.saved);
        QCOMPARE(unknown.focus, AccountSaved::Box::Add);
        QCOMPARE(ws.prompter().last().text, QString("Party Not found."));
        QCOMPARE(ws.prompter().last().title, QString("Not found"));
        // An empty shown amount is refused even though an amount was paid.
        QVERIFY(!PartyAccounts(ws.session()).save({"2", "ZAFAR", "", "", "10", ""}).saved);
        QCOMPARE(ws.prompter().last().text, QString("One box is empty. Fill the box , please"));
        QCOMPARE(ws.prompter().last().title, QString("Insufficient Information"));
        // Money below nothing is refused aloud, not read as nothing, the cursor on its box.
        const AccountSaved paidBelow =
            PartyAccounts(ws.session()).save({"2", "ZAFAR", "", "800", "-500", ""});
        QVERIFY(!paidBelow.saved);
        QCOMPARE(paidBelow.focus, AccountSaved::Box::FirstMoney);
        QCOMPARE(ws.prompter().last().text,
                 QString("The Paid must be an amount from 0 to 99999999.99, with at most 2 "
                         "decimals. \"-500\" is not."));
        const AccountSaved receivedBelow =
            PartyAccounts(ws.session()).save({"2", "ZAFAR", "", "800", "", "-5"});
        QVERIFY(!receivedBelow.saved);
        QCOMPARE(receivedBelow.focus, AccountSaved::Box::SecondMoney);
        QCOMPARE(ws.prompter().last().title, QString("Check the Number"));
        // None of the four refusals posted anything.
        QCOMPARE(everythingPosted(ws), before);
    }

    void aFailureAtAnyStatementWritesNothing_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("a new party") << true;
        QTest::newRow("a payment and a receipt") << false;
    }
    void aFailureAtAnyStatementWritesNothing() {
        QFETCH(bool, adding);
        int refused = 0;
        // Each pass uses a fresh workstation and makes statement n fail. While the fault is
        // reached the save must fail with one message and change nothing, so the whole posting
        // behaves as one unit.
        for (int statement = 1; statement < 200; ++statement) {
            TestWorkstation ws;
            openShop(ws);
            const QStringList before = everythingPosted(ws);
            PartyAccounts parties(ws.session());
            ws.session().failStatementAfter(statement);
            const AccountSaved saved =
                adding ? parties.add({"4", "NEW LINE", "", "700", "", ""})
                       : parties.save({"2", "ZAFAR TRADERS", "", "1000", "200", "50"});
            // Injection is switched off before the checks, so the queries of everythingPosted are
            // never failed.
            const bool reached = ws.session().injectedFaultReached();
            ws.session().failStatementAfter(0);
            // The first n that is never reached means the posting has fewer statements, so it must
            // succeed. refused > 5 proves that at least six failure points were exercised.
            if (!reached) {
                QVERIFY(saved.saved);
                QVERIFY(refused > 5);
                return;
            }
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!saved.saved, qPrintable(where));
            ++refused;
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().title, QString("Credit Debt Information"));
            QVERIFY2(ws.prompter().last().text.contains(" was not saved: "),
                     qPrintable(ws.prompter().last().text));
            QVERIFY2(everythingPosted(ws) == before, qPrintable(where));
        }
        // Reached only if all 199 attempts met the fault.
        QFAIL("the posting never got through");
    }

    void findingAndBrowsing() {
        TestWorkstation ws;
        openShop(ws);
        PartyAccounts parties(ws.session());
        // Search matches part of a name, apostrophe included, or a number.
        QCOMPARE(parties.find("d'so").size(), 1);
        QCOMPARE(parties.find("d'so").first().accno, 3LL);
        QCOMPARE(parties.find("5").first().name, QString("MEDIX"));
        // An underscore is taken literally: used as a LIKE wildcard it would match every name.
        QCOMPARE(parties.find("_").size(), 0);
        // These rows are written straight into the table: one with no name and one in lowercase.
        ws.db().run("insert into topay (accno, Name, Amt) values (6, null, 5)");
        ws.db().run("insert into topay (accno, Name, Amt) values (7, 'lower', 5)");
        AccountList list = parties.load();
        // The list shows five accounts, with a total that includes account 7's 5. After loading,
        // no row keeps a null name, and the lowercase name is shown upper-cased.
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.total(), 1305.0);
        for (int i = 0; i < 4; ++i)
            list.next();
        QCOMPARE(list.current().name, QString("LOWER"));
        QCOMPARE(numberOf(ws, "select count(*) from topay where Name is null"), 0.0);
    }

    // A correction of a payment moves its cash and its `CashPaid` row by the difference; one
    // of an opening amount its `PartyLoan` row only (it was never cash); each moves today's
    // day row and the `liab` row with the amount owed.
    void aCorrectionPostsItsDifferenceEverywhere() {
        TestWorkstation ws;
        // The clock is set before the shop is created, so the first two entries are dated Today.
        ws.clock().set(QDateTime(Today, {10, 0}));
        ws.createShop();
        const Database db = ws.db();
        // The opening amount is 300 and the payment 100, leaving 200 owed.
        QVERIFY(addParty(ws, "9", "NEW LINE", "300").saved); // entry 1
        QVERIFY(payParty(ws, 9, "100", "").saved);           // entry 2
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Party);
        QCOMPARE(booksFindings(db), QStringList{});

        // Corrections are made two days later. Changing the payment from 100 to 80 posts a -20
        // CashPaid row dated that day.
        ws.clock().set(QDateTime(Today.addDays(2), {9, 0}));
        QVERIFY(edit.save(9, 2, "80", "0"));
        QCOMPARE(
            rowsOf(ws, "select dat, Amount, cardno from CashPaid where Accno=9 order by rowid"),
            (QStringList{"2026-03-15|100.00|0", "2026-03-17|-20.00|0"}));
        // The cash correction has Out -20, so the running balance goes from -100 to -80.
        QCOMPARE(rowsOf(ws, "select Loc, dat, Detail, INC, Out, Bal from CashinHand order by SNO"),
                 (QStringList{"3|2026-03-15|Cash Paid to party No :9  NEW LINE|0.00|100.00|-100.00",
                              "3|2026-03-17|Cash Paid to party No :9  NEW LINE "
                              "(correction)|0.00|-20.00|-80.00"}));
        // The amount owed becomes 300 - 80 = 220. Only the correction day's PartyNet row is left.
        QCOMPARE(rowsOf(ws, "select dat, Amount from PartyNet where Accno=9"),
                 QStringList{"2026-03-17|220.00"});
        QCOMPARE(numberOf(ws, "select Amount from liab where Code='9'"), 220.0);
        QCOMPARE(booksFindings(db), QStringList{});

        // Lowering the opening amount from 300 to 250 posts -50 to PartyLoan only, with no cash
        // row. The amount owed becomes 250 - 80 = 170.
        QVERIFY(edit.save(9, 1, "0", "250"));
        QCOMPARE(rowsOf(ws, "select dat, Amount from PartyLoan where Accno=9 order by rowid"),
                 (QStringList{"2026-03-15|300.00", "2026-03-17|-50.00"}));
        QCOMPARE(numberOf(ws, "select count(*) from CashinHand"), 2.0);
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=9"), 170.0);
        QCOMPARE(booksFindings(db), QStringList{});

        // Deleting the payment puts what is left of it back into the drawer.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(edit.remove(9, 2));
        // Removing the payment cancels what is left of it: CashPaid sums to 100 - 20 - 80 = 0, and
        // the cash balance goes from -80 to 0.
        QCOMPARE(numberOf(ws, "select sum(Amount) from CashPaid where Accno=9"), 0.0);
        QCOMPARE(numberOf(ws, "select Bal from CashinHand order by SNO desc limit 1"), 0.0);
        QCOMPARE(numberOf(ws, "select Amount from liab where Code='9'"), 250.0);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    void correctionsAndTheReport() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(payParty(ws, 2, "200", "").saved);
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Party);
        // Entry numbers start at 1; entry 0 is refused.
        QVERIFY(!edit.accepts(0));
        QVERIFY(edit.accepts(1));
        QCOMPARE(edit.heading(2, "ZAFAR TRADERS"),
                 QString("Party Coed : 2     Name : ZAFAR TRADERS"));
        // Raising party 2's opening entry to 1200 recomputes every later balance. Entry 2 goes to
        // 1200 - 200 = 1000.
        QVERIFY(edit.save(2, 1, "0", "1200"));
        QCOMPARE(numberOf(ws, "select Amt from topay where accno=2"), 1000.0);
        QCOMPARE(rowsOf(ws, "select sno, Bal from PartyDet where accno=2 order by sno"),
                 (QStringList{"1|1200.00", "2|1000.00"}));

        const ReportDescription report = AccountDetailReport::party(2, "ZAFAR TRADERS", Today);
        QCOMPARE(report.name, QString("PartyDetail"));
        const Database db = ws.db();
        // The report is read with its default parameters and then laid out with the workstation
        // clock.
        const ReportResult rows = report.read(db, report.defaults);
        const ReportDocument document = report.document(db, report.defaults, rows, ws.clock());
        QCOMPARE(document.text("LbTitle"), QString("PARTY ACCOUNT DETAILS"));
        QCOMPARE(document.text("LbName"), QString("Customer Name : ZAFAR TRADERS"));
        QCOMPARE(document.text("LbClosing"), QString("Closing Balance  :  1000.00"));
        // With an account that has no rows, the closing balance shows as 0.00.
        const ReportResult none = report.read(db, {{}, 99, "NONE", 0});
        QCOMPARE(report.document(db, {{}, 99, "NONE", 0}, none, ws.clock()).text("LbClosing"),
                 QString("Closing Balance  :  0.00"));
    }
};

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(PartyAccountsTest)
#include "tst_partyaccounts.moc"
