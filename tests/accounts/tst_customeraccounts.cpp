// The customers' side of credit and debt: receipts and loans posted three ways with the day
// summary and the balance sheet row, finding and browsing customers, corrections of single
// entries and the account report.
#include "BooksFindings.h"
#include "CreditDebtShop.h"
#include "RefusedWrites.h"

#include "accounts/AccountDetailReport.h"
#include "accounts/AccountEntryCorrection.h"
#include "accounts/CustomerAccounts.h"
#include "base/IsoDateText.h"
#include "books/CustomerPosting.h"
#include "data/SettingsStore.h"
#include "data/WriteTransaction.h"

#include <QTest>

using namespace CreditDebtShop;

namespace {

// Posts one panel entry for an existing customer. The six fields go to save() in the panel's
// order: number, name, detail, shown balance, received, credit. The shown balance and detail have
// defaults so most tests type only the two amounts.
AccountSaved post(TestWorkstation& ws, long long accno, const QString& received,
                  const QString& credit, const QString& shown = "1000",
                  const QString& detail = "Details") {
    // The name is read from the customer table so the entry carries the stored name, as the panel
    // would after a lookup by number.
    const QString name =
        ws.db().value("select Name from customer where accno=?", {accno}).toString();
    // A fresh CustomerAccounts on the workstation's session does the posting; the returned
    // AccountSaved reports whether it saved, the new balance and the box for the cursor.
    return CustomerAccounts(ws.session())
        .save({QString::number(accno), name, detail, shown, received, credit});
}

// Turns found rows into "accno name" strings so a find result can be compared with one
// QStringList, in the order find() returned them.
QStringList names(const QList<AccountRow>& rows) {
    QStringList found;
    for (const AccountRow& row : rows)
        found << QString::number(row.accno) + " " + row.name;
    return found;
}

} // namespace

// Each test builds its own TestWorkstation, so no state carries from one test to the next.
class CustomerAccountsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Account 7 opens at 1000. A loan of 200 and a receipt of 500 give 1000 + 200 - 500 = 700,
    // which is both the returned and the stored balance.
    void receiptAndLoanPostThreeWays() {
        TestWorkstation ws;
        openShop(ws);
        // The shown amount is a whole-number rounding and plays no part.
        const AccountSaved saved = post(ws, 7, "500", "200", "999", "  ");
        // A detail of only spaces still saves; below, the entries carry the posting's own words
        // rather than the blanks.
        QVERIFY(saved.saved);
        QCOMPARE(saved.balance, 700.0);
        // The stored balance is checked apart from the returned one, so a save that only reports
        // 700 fails here.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 700.0);
        // The loan's entry comes first.
        QCOMPARE(rowsOf(ws,
                        "select nbr, Dat, Detail, invno, Curramt, Credit, Debit, Bal from AccDet "
                        "where accno=7 and nbr>1 order by nbr"),
                 (QStringList{"2|2026-03-15|Amount Paid|0|0.00|200.00|0.00|1200.00",
                              "3|2026-03-15|Amount Received|0|0.00|0.00|500.00|700.00"}));
        // CashinHand has one row per movement: Loc 3 with Out for money lent and Loc 4 with INC
        // for money received, in the same loan-then-receipt order as the entries.
        QCOMPARE(
            rowsOf(ws, "select Loc, Inv_Card, Detail, dat, INC, Out from CashinHand order by SNO"),
            (QStringList{"3|0|Cach Paid to AccNo :7  AHMED|2026-03-15|0.00|200.00",
                         "4|0|Cash Received from AccNo :7  AHMED|2026-03-15|500.00|0.00"}));
        // The loan also lands in Loan and the receipt in Cash, each with the stored name and the
        // day's date.
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount from Loan"),
                 QStringList{"2026-03-15|7|AHMED|200.00"});
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount, invno from Cash"),
                 QStringList{"2026-03-15|7|AHMED|500.00|0"});
        // The account's first day row opens at the balance it had before.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Return, Loan, Cash, Net from custNet"),
                 QStringList{"2026-03-15|1000.00|0.00|0.00|200.00|500.00|700.00"});
        // The balance sheet keeps one assets row per customer who owes, keyed by account number,
        // with the amount equal to the balance.
        QCOMPARE(rowsOf(ws, "select Code, Detail, Amount from assets"),
                 QStringList{"7|AHMED (To Rec)|700.00"});

        // A second posting the same day moves the same day row; a typed detail is kept.
        QVERIFY(post(ws, 7, "", "50.25", "700", " shop rent ").saved);
        // Only a loan this time: 700 + 50.25 = 750.25.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 750.25);
        // Entry 4 follows the three entries already on the account, and its detail is stored
        // trimmed.
        QCOMPARE(ws.db().value("select Detail from AccDet where accno=7 and nbr=4").toString(),
                 QString("shop rent"));
        // The same custNet row grows: Loan 200 + 50.25 = 250.25, and Net follows the balance at
        // 750.25.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Return, Loan, Cash, Net from custNet"),
                 QStringList{"2026-03-15|1000.00|0.00|0.00|250.25|500.00|750.25"});
        // The assets row is updated in place to the new balance.
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 750.25);
    }

    // Receipts and loans of paise reach cash in hand as they reach their own tables: the cash
    // book and the movements agree to the paisa.
    void paiseReachCashInHand_data() {
        // Received and credit are typed as text, so an empty string means that amount is left out
        // of the posting.
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("credit");
        QTest::newRow("a receipt below a rupee") << "0.40"
                                                 << "";
        QTest::newRow("a loan of half a rupee") << ""
                                                << "0.50";
        // Both amounts at once: 2.50 - 0.50 = 2.00 must reach the drawer with no rounding to whole
        // rupees.
        QTest::newRow("halves of even rupees") << "2.50"
                                               << "0.50";
    }
    // Each row posts on account 7 and checks that the cash book agrees with the receipt and loan
    // tables to two decimals.
    void paiseReachCashInHand() {
        QFETCH(QString, received);
        QFETCH(QString, credit);
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(post(ws, 7, received, credit).saved);
        // Sums are formatted to two decimals before comparing, so float noise in total() cannot
        // make equal paise differ.
        const auto paise = [&](const QString& sql) {
            return QString::number(numberOf(ws, sql), 'f', 2);
        };
        // Money received into the drawer (Loc 4) must equal everything recorded in Cash.
        QCOMPARE(paise("select total(INC) from CashinHand where Loc=4"),
                 paise("select total(Amount) from Cash"));
        // Money paid out (Loc 3) must equal everything recorded in Loan.
        QCOMPARE(paise("select total(Out) from CashinHand where Loc=3"),
                 paise("select total(Amount) from Loan"));
        // Cash in hand moves by received minus lent; for "halves of even rupees" that is 2.50 -
        // 0.50 = 2.00.
        QCOMPARE(paise("select total(INC) - total(Out) from CashinHand"),
                 QString::number(received.toDouble() - credit.toDouble(), 'f', 2));
        // One cash row per amount typed: the bools add up, so "0.40" with an empty credit gives 1
        // and both amounts give 2.
        QCOMPARE(numberOf(ws, "select count(*) from CashinHand"),
                 double(!received.isEmpty() + !credit.isEmpty()));
        // The running balance in the last cash row equals the net movement, since the opened shop
        // starts with no rows in CashinHand.
        QCOMPARE(paise("select Bal from CashinHand order by SNO desc limit 1"),
                 QString::number(received.toDouble() - credit.toDouble(), 'f', 2));
        // An empty string means none of the named consistency checks found a disagreement.
        QCOMPARE(booksFindingsAt(ws.db(), {"Customer 7", "Cash book", "Customer receipts",
                                           "Loans to customers"}),
                 QString());
    }

    // The new day row copies the totals of the latest earlier day row, not of any older one, then
    // adds this day's movement.
    void daySummaryCarriesTheLatestRow() {
        TestWorkstation ws;
        openShop(ws);
        // An earlier row with empty totals: they count as 0 and the row stays as it was.
        ws.db().run("insert into custNet (Accno, Dat, Op, Sale, Return, Loan, Cash, Net) "
                    "values (7, '2026-03-01', 600, 900, null, 100, 600, 1000)");
        // An older row with only some columns filled; it must be left untouched and not be the one
        // carried forward.
        ws.db().run(
            "insert into custNet (Accno, Dat, Op, Sale, Net) values (7, '2026-02-01', 1, 1, 1)");
        // A receipt of 300 on today's date adds to the carried Cash: 600 + 300 = 900.
        QVERIFY(post(ws, 7, "300", "").saved);
        // The new row works out as Op + Sale - Return + Loan - Cash: 600 + 900 - 0 + 100 - 900 =
        // 700. The null Return is written as 0.00 in the new row and left null in the old one.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Return, Loan, Cash, Net from custNet "
                            "where Accno=7 order by Dat"),
                 (QStringList{"2026-02-01|1.00|1.00||||1.00",
                              "2026-03-01|600.00|900.00||100.00|600.00|1000.00",
                              "2026-03-15|600.00|900.00|0.00|100.00|900.00|700.00"}));
    }

    // Account 8 opens owing 250, so a receipt of 100 leaves 150 on the balance sheet.
    void aPaymentToTheBalanceLeavesTheSheet() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(post(ws, 8, "100", "").saved);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='8'"), 150.0);
        // Received beyond the balance: the customer is owed, and the row says so.
        QVERIFY(post(ws, 8, "200", "").saved);
        // 150 - 200 = -50; the balance goes below zero and the save still succeeds.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=8"), -50.0);
        // A negative balance keeps its assets row, carrying the negative amount.
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='8'"), -50.0);
        // A loan of 50 brings the balance to exactly 0.
        QVERIFY(post(ws, 8, "", "50").saved);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=8"), 0.0);
        // At a zero balance the assets row is removed, not kept at 0.
        QCOMPARE(numberOf(ws, "select count(*) from assets where Code='8'"), 0.0);
    }

    // A counter account keeps no entries: its name may change, money typed for it is refused.
    void aCounterAccountTakesItsNameOnly() {
        TestWorkstation ws;
        openShop(ws);
        // everythingPosted is a snapshot of all posted tables, used to prove that nothing else
        // changed.
        const QStringList before = everythingPosted(ws);
        const AccountSaved saved =
            CustomerAccounts(ws.session()).save({"2", "  walk in", "Details", "0", "", ""});
        QVERIFY(saved.saved);
        // The typed name is trimmed and upper-cased before it is stored.
        QCOMPARE(saved.name, QString("WALK IN"));
        // The expected state is the old snapshot with only the old name replaced, so any other
        // write makes the comparison fail.
        QStringList after = before;
        after.replaceInStrings("|Counter Sale 2|", "|WALK IN|");
        QCOMPARE(everythingPosted(ws), after);
        // No message at all is shown for a name-only save.
        QCOMPARE(ws.prompter().count(), 0);
    }

    // Every row is a refused entry; the test checks the message, its title and the box that gets
    // the cursor.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QStringList>("entry"); // number, name, amount, received, credit
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<AccountSaved::Box>("box"); // where the cursor goes back
        // One shared text covers every missing box, whichever box it is.
        const QString empty = "One box is empty. Fill the box , please";
        using Box = AccountSaved::Box;
        QTest::newRow("no number") << QStringList{"", "AHMED", "1000", "5", ""} << empty
                                   << "Insufficient Information" << Box::Number;
        // A name of only a space counts as empty, so it gets the same refusal as a missing name.
        QTest::newRow("no name") << QStringList{"7", " ", "1000", "5", ""} << empty
                                 << "Insufficient Information" << Box::Number;
        QTest::newRow("no amount") << QStringList{"7", "AHMED", "", "5", ""} << empty
                                   << "Insufficient Information" << Box::Number;
        QTest::newRow("unknown customer")
            << QStringList{"70", "AHMED", "1000", "5", ""} << "Customer Not found."
            << "Not found" << Box::Number;
        // Letters in the number box are not refused as a bad number; they are reported as an
        // unknown customer.
        QTest::newRow("a name is no number")
            << QStringList{"AHMED", "AHMED", "1000", "5", ""} << "Customer Not found."
            << "Not found" << Box::Number;
        // A null text means only the title and box are checked for this row.
        QTest::newRow("credit not a number") << QStringList{"7", "AHMED", "1000", "", "1.2.3"}
                                             << QString() << "Check the Number" << Box::SecondMoney;
        // The message for a bad received amount gives the allowed range and echoes the typed text
        // in quotes.
        QTest::newRow("received below nothing")
            << QStringList{"7", "AHMED", "1000", "-500", ""}
            << "The Received must be an amount from 0 to 99999999.99, with at most 2 decimals. "
               "\"-500\" is not."
            << "Check the Number" << Box::FirstMoney;
        QTest::newRow("credit below nothing")
            << QStringList{"7", "AHMED", "1000", "", "-200"} << QString() << "Check the Number"
            << Box::SecondMoney;
        // Money typed for a counter account is refused with that account's own text, and the
        // cursor goes to the box the money was typed in.
        QTest::newRow("received for a counter account")
            << QStringList{"2", "Counter Sale 2", "0", "100", ""}
            << CustomerAccounts::counterAccountRefusal(2) << CustomerAccounts::Title
            << Box::FirstMoney;
        QTest::newRow("lent from a counter account")
            << QStringList{"1", "Counter Sale", "0", "", "300"}
            << CustomerAccounts::counterAccountRefusal(1) << CustomerAccounts::Title
            << Box::SecondMoney;
    }
    // A refusal shows exactly one message, returns the box to focus and leaves every table as it
    // was.
    void refusalsWriteNothing() {
        QFETCH(QStringList, entry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(AccountSaved::Box, box);
        TestWorkstation ws;
        openShop(ws);
        const QStringList before = everythingPosted(ws);
        // The detail is passed empty here; only the fields from the data row vary.
        const AccountSaved saved =
            CustomerAccounts(ws.session())
                .save({entry[0], entry[1], "", entry[2], entry[3], entry[4]});
        QVERIFY(!saved.saved);
        QCOMPARE(saved.focus, box);
        QCOMPARE(ws.prompter().count(), 1);
        if (!text.isEmpty())
            QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(everythingPosted(ws), before);
    }

    // The number picks the command to run: 0 saves a receipt with a loan, 1 corrects entry 1, 2
    // deletes entry 1.
    void aFailureAtAnyStatementWritesNothing_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("a receipt and a loan") << 0;
        QTest::newRow("an entry corrected") << 1;
        QTest::newRow("an entry deleted") << 2;
    }
    // The command is run again with a fault injected at statement 1, 2, 3 and so on, each time in
    // a fresh shop, until a run finishes before the fault is reached.
    void aFailureAtAnyStatementWritesNothing() {
        QFETCH(int, command);
        int refused = 0;
        for (int statement = 1; statement < 200; ++statement) {
            TestWorkstation ws;
            openShop(ws);
            const QStringList before = everythingPosted(ws);
            CustomerAccounts accounts(ws.session());
            // The correction object is made before the fault is armed, so building it cannot use
            // up the counted statements.
            const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
            // From here the session fails the given statement, so each pass breaks the command one
            // statement later than the last.
            ws.session().failStatementAfter(statement);
            bool saved = false;
            if (command == 0)
                saved = accounts.save({"7", "AHMED", "", "1000", "500", "200"}).saved;
            else if (command == 1)
                saved = edit.save(7, 1, "700", "0");
            else
                saved = edit.remove(7, 1);
            // Whether the injected fault was hit is read before disarming, because disarming may
            // reset it.
            const bool reached = ws.session().injectedFaultReached();
            // Setting 0 disarms the fault so the checks below can query the database.
            ws.session().failStatementAfter(0);
            // The command ran out of statements before the fault, so this is the clean run and it
            // must have saved.
            if (!reached) {
                QVERIFY(saved);
                // Expected balances from an opening of 1000: 1000 + 500 - 200 = 700, a correction
                // of entry 1 to 700, or 0 once entry 1 is deleted.
                const double balance = command == 2 ? 0 : 700;
                QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), balance);
                // Requires at least two faulted runs before the clean one, so the loop really
                // exercised failures inside the command.
                QVERIFY(refused > 1);
                return;
            }
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!saved, qPrintable(where));
            ++refused;
            // One message says it; a deletion asked its question first.
            QCOMPARE(ws.prompter().count(), command == 2 ? 2 : 1);
            const ScriptedPrompter::Call& said = ws.prompter().last();
            QCOMPARE(said.title, QString("Credit Debt Information"));
            QVERIFY2(said.text.contains(" was not saved: "), qPrintable(said.text));
            // The failure message names the database location that where() returns.
            QVERIFY(said.text.contains(ws.db().where()));
            // The rollback must restore every table exactly, whichever statement failed.
            QVERIFY2(everythingPosted(ws) == before, qPrintable(where));
        }
        // Reached only when 199 faulted runs all failed; the loop bound caps the number of
        // statements a command may use.
        QFAIL("the posting never got through");
    }

    // A write refused on one table must undo the whole posting, not only that table.
    void aRefusedRowFailsThePostingWhole() {
        TestWorkstation ws;
        openShop(ws);
        // Inserts into custNet are refused with the given reason, so the posting fails late, after
        // its entries and cash rows.
        refuseWrites(ws.db(), "no_day_rows", "insert", "custNet", "the disk is full");
        const QStringList before = everythingPosted(ws);
        QVERIFY(!post(ws, 7, "500", "200").saved);
        QCOMPARE(ws.prompter().count(), 1);
        // The refusal's reason is passed through into the message shown.
        QVERIFY(ws.prompter().last().text.contains("the disk is full"));
        QCOMPARE(everythingPosted(ws), before);
    }

    // Two workstations on one shop database; the second has its own name and its clock set to
    // 10:01 today.
    void twoCountersPostToOneCustomer() {
        TestWorkstation first;
        openShop(first);
        TestWorkstation second("COUNTER-2");
        second.clock().set(QDateTime(Today, {10, 1}));
        second.joinShopOf(first);
        // Both panels show the balance of 1000 before either posts.
        QCOMPARE(CustomerAccounts(first.session()).find("7").first().balance, 1000.0);
        QCOMPARE(CustomerAccounts(second.session()).find("7").first().balance, 1000.0);
        // The first counter takes 300: 1000 - 300 = 700.
        QVERIFY(post(first, 7, "300", "", "1000").saved);
        // The second counter still shows 1000, yet lends 200 on top of the stored 700, giving 900;
        // the shown amount plays no part.
        const AccountSaved saved = post(second, 7, "", "200", "1000");
        QVERIFY(saved.saved);
        QCOMPARE(saved.balance, 900.0);
        QCOMPARE(numberOf(first, "select Balance from customer where accno=7"), 900.0);
        // The second counter's entry is numbered 3, after the first counter's entry 2, and its
        // running balance starts from 700.
        QCOMPARE(
            rowsOf(first, "select nbr, Credit, Debit, Bal from AccDet where accno=7 order by nbr"),
            (QStringList{"1|1000.00|0.00|1000.00", "2|0.00|300.00|700.00",
                         "3|200.00|0.00|900.00"}));
        // Both counters' postings share one custNet row for the day.
        QCOMPARE(rowsOf(first, "select Loan, Cash, Net from custNet"),
                 QStringList{"200.00|300.00|900.00"});
        QCOMPARE(numberOf(first, "select Amount from assets where Code='7'"), 900.0);
        // Cash in hand ends at 300 received - 200 lent = 100.
        QCOMPARE(numberOf(first, "select Bal from CashinHand order by SNO desc limit 1"), 100.0);
    }

    // Each row types something into the find box and lists the customers expected, as "accno name"
    // in the order returned.
    void findingByNumberOrName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a number") << "7" << QStringList{"7 AHMED"};
        // Matching on name is by leading letters and ignores case: "ah" finds AHMED.
        QTest::newRow("a name's first letters") << "ah" << QStringList{"7 AHMED"};
        QTest::newRow("by name") << "c"
                                 << QStringList{"1 Counter Sale", "2 Counter Sale 2",
                                                "3 Counter Sale 3"};
        // An apostrophe in the typed text is matched as an ordinary character.
        QTest::newRow("an apostrophe") << "O'B" << QStringList{"8 O'BRIEN"};
        // "%" is taken literally, so it matches no name instead of every name.
        QTest::newRow("a wildcard is a letter") << "%" << QStringList{};
        QTest::newRow("nothing found") << "zz" << QStringList{};
    }
    void findingByNumberOrName() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestWorkstation ws;
        openShop(ws);
        QCOMPARE(names(CustomerAccounts(ws.session()).find(typed)), found);
    }

    // load() returns every customer at once with the sum of their balances: 1000 for account 7
    // plus 250 for account 8 gives 1250.
    void browsingWithTheTotal() {
        TestWorkstation ws;
        openShop(ws);
        AccountList list = CustomerAccounts(ws.session()).load();
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.total(), 1250.0);
        QVERIFY(!list.canGoBack());
        // The list starts on the lowest account number, and going back from there is not possible.
        QCOMPARE(list.current().accno, 1LL);
        // Ten steps forward on five rows shows that next() stops at the last row instead of
        // running past it.
        for (int i = 0; i < 10; ++i)
            list.next();
        QVERIFY(!list.canGoOn());
        QCOMPARE(list.current().name, QString("O'BRIEN"));
        QCOMPARE(list.current().address, QString("MAIN ROAD"));
        // One step back from account 8 lands on account 7 with its balance of 1000.
        list.back();
        QCOMPARE(list.current().balance, 1000.0);
    }

    // Corrects and deletes single entries on an account that has an opening entry, a loan and a
    // receipt.
    void correctingAnEntryInTheMiddle() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(post(ws, 7, "500", "200").saved);
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        // accepts() is true for 4 and false for 3.
        QVERIFY(!edit.accepts(3));
        QVERIFY(edit.accepts(4));
        QCOMPARE(edit.heading(7, "AHMED"), QString("Customer No : 7     Name : AHMED"));
        // Three entries: the opening, then the loan and the receipt just posted, all dated today.
        QCOMPARE(edit.entries(7).size(), 3);
        QCOMPARE(edit.entries(7)[1].credit, 200.0);
        QCOMPARE(edit.entries(7)[1].date, Today);

        // Arguments are account, entry number, credit, debit. Entry 2 becomes a credit of 100, and
        // the running balances after it are worked out again: 1000 + 100 = 1100, then 1100 - 500 =
        // 600.
        QVERIFY(edit.save(7, 2, "100", "0"));
        QCOMPARE(
            rowsOf(ws,
                   "select nbr, Detail, Credit, Debit, Bal from AccDet where accno=7 order by nbr"),
            (QStringList{"1|opening|1000.00|0.00|1000.00", "2|Amount Paid|100.00|0.00|1100.00",
                         "3|Amount Received|0.00|500.00|600.00"}));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 600.0);

        ws.prompter().clear();
        // A negative debit with a zero credit is refused with the empty-box message.
        QVERIFY(!edit.save(7, 2, "0", "-5"));
        QCOMPARE(ws.prompter().last().text, QString("Fill the box please"));
        QCOMPARE(ws.prompter().last().title, QString("Empty Box"));

        ws.prompter().clear();
        // A No answer to the delete question leaves every entry in place.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!edit.remove(7, 2));
        QCOMPARE(ws.prompter().last().text, QString("Are you sure to delete the entry?"));
        QCOMPARE(ws.prompter().last().title, QString("Delete"));
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Warning);
        QCOMPARE(edit.entries(7).size(), 3);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // After Yes the entry is deleted; later entries keep their numbers, and entry 3 is worked
        // out again to 1000 - 500 = 500.
        QVERIFY(edit.remove(7, 2));
        QCOMPARE(rowsOf(ws, "select nbr, Bal from AccDet where accno=7 order by nbr"),
                 (QStringList{"1|1000.00", "3|500.00"}));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 500.0);
    }

    // A correction moves every table the entry's first posting wrote, by the difference, on
    // the day it is made: the movement row and cash in hand where the posting had them, the
    // day summary and the balance sheet row, so the books agree after each step.
    void aCorrectionPostsItsDifferenceEverywhere() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Name, Address, Balance) "
               "values (7, 'AHMED', 'MAIN ROAD', 0)");
        // What he owed from before, then a loan and a receipt as the panel posts them.
        ws.clock().set(QDateTime(QDate(2026, 1, 10), {10, 0}));
        {
            WriteTransaction transaction(db);
            // The opening of 1000 is written straight through CustomerPosting inside its own
            // transaction, dated 2026-01-10.
            CustomerPosting(db, 7, "AHMED", ws.clock().today()).open(1000, "opening");
            transaction.commit();
        }
        ws.clock().set(QDateTime(Today, {10, 0}));
        QVERIFY(post(ws, 7, "500", "200").saved); // entries 2 (loan) and 3 (receipt)
        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        // The books agree before any correction, so any finding later comes from the corrections
        // themselves.
        QCOMPARE(booksFindings(db), QStringList{});

        // The loan was 150, not 200: 50 comes back into the drawer.
        QVERIFY(edit.save(7, 2, "150", "0"));
        // Balance 1000 + 150 - 500 = 650.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 650.0);
        // Loan keeps its first row and gets a second row for the difference of -50, not an edit of
        // the old row.
        QCOMPARE(rowsOf(ws, "select dat, Accno, Name, Amount from Loan order by rowid"),
                 (QStringList{"2026-03-15|7|AHMED|200.00", "2026-03-15|7|AHMED|-50.00"}));
        // The cash row for the difference is a negative Out marked as a correction; the drawer
        // goes from 300 to 350.
        QCOMPARE(rowsOf(ws, "select Loc, Inv_Card, Detail, INC, Out, Bal from CashinHand where "
                            "SNO=3"),
                 QStringList{"3|0|Cach Paid to AccNo :7  AHMED (correction)|0.00|-50.00|350.00"});
        // The opening counts under Loan on its own day. Today's row carries 1000, adds 200 and
        // takes back 50: Loan 1150, Cash 500, Net 650.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Sale, Return, Loan, Cash, Net from custNet "
                            "order by Dat"),
                 (QStringList{"2026-01-10|0.00|0.00|0.00|1000.00|0.00|1000.00",
                              "2026-03-15|0.00|0.00|0.00|1150.00|500.00|650.00"}));
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 650.0);
        QCOMPARE(booksFindings(db), QStringList{});

        // A day later the receipt is found to be 450: the day row of that day takes it.
        ws.clock().set(QDateTime(Today.addDays(1), {9, 0}));
        // Receipt 3 goes from 500 to 450, a difference of -50 dated on the new day.
        QVERIFY(edit.save(7, 3, "0", "450"));
        QCOMPARE(rowsOf(ws, "select dat, Amount, invno from Cash order by rowid"),
                 (QStringList{"2026-03-15|500.00|0", "2026-03-16|-50.00|0"}));
        // The cash row is dated when the correction is made; the drawer goes from 350 to 300.
        QCOMPARE(rowsOf(ws, "select Loc, dat, INC, Out, Bal from CashinHand where SNO=4"),
                 QStringList{"4|2026-03-16|-50.00|0.00|300.00"});
        // A new day row for the 16th carries the 15th's totals with Cash 450, and Net follows:
        // 1150 - 450 = 700.
        QCOMPARE(rowsOf(ws, "select Dat, Op, Loan, Cash, Net from custNet where Dat>'2026-03-01' "
                            "order by Dat"),
                 (QStringList{"2026-03-15|0.00|1150.00|500.00|650.00",
                              "2026-03-16|0.00|1150.00|450.00|700.00"}));
        QCOMPARE(booksFindings(db), QStringList{});

        // Deleting the loan takes all of it back.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(edit.remove(7, 2));
        // The deletion adds a row of -150, so 200 - 50 - 150 = 0.
        QCOMPARE(numberOf(ws, "select sum(Amount) from Loan"), 0.0);
        // The 150 that was still lent comes back into the drawer: 300 + 150 = 450.
        QCOMPARE(numberOf(ws, "select Bal from CashinHand order by SNO desc limit 1"), 450.0);
        QCOMPARE(numberOf(ws, "select Loan from custNet where Dat='2026-03-16'"), 1000.0);
        // Balance 700 - 150 = 550.
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 550.0);
        QCOMPARE(booksFindings(db), QStringList{});

        // The opening amount moved no cash: its correction moves none either.
        const double cashRows = numberOf(ws, "select count(*) from CashinHand");
        // The opening goes from 1000 to 900: the balance drops by 100 to 450, and no cash row is
        // added.
        QVERIFY(edit.save(7, 1, "900", "0"));
        QCOMPARE(numberOf(ws, "select count(*) from CashinHand"), cashRows);
        // Loan keeps its three rows (200, -50, -150), so the opening's correction added none there
        // either.
        QCOMPARE(numberOf(ws, "select count(*) from Loan"), 3.0);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 450.0);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // Goods taken back from a sale and debited to the account moved no cash: correcting that
    // entry moves the balance, not a receipt of the same day, nor its cash.
    void aReturnsEntryMovesNoCash() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Name, Address, Balance) "
               "values (7, 'AHMED', 'MAIN ROAD', 0)");
        ws.clock().set(QDateTime(Today, {10, 0}));
        // A loan of 1000 on a zero balance; the shown balance is typed as 0.
        QVERIFY(post(ws, 7, "0", "1000", "0").saved); // a loan of 1000
        QVERIFY(post(ws, 7, "300", "0").saved);       // a receipt of 300 that day
        {
            // As the invoice view writes a return debited to the account.
            WriteTransaction transaction(db);
            // A return of 90 is debited as entry 3, the detail starting with the returns prefix
            // that CustomerPosting defines.
            db.run("insert into AccDet (accno, Dat, Curramt, Detail, nbr, Debit, Credit) "
                   "values (7, ?, 0, ?, 3, 90, 0)",
                   {IsoDateText::of(Today),
                    QString(CustomerPosting::SoldReturnEntry) + "4 ( By 0 : [ COUNTER-1 ] )"});
            // The 90 is settled through CustomerPosting inside the same transaction, so the
            // balance goes from 700 to 610.
            CustomerPosting(db, 7, "AHMED", Today).settle({0, 90, 0, 0}, true);
            transaction.commit();
        }
        QCOMPARE(booksFindings(db), QStringList{});
        // Snapshots of the cash book and the receipts, to show that the correction leaves both
        // unchanged.
        const QStringList cash = rowsOf(ws, "select Loc, INC, Out from CashinHand order by SNO");
        const QStringList receipts = rowsOf(ws, "select Amount from Cash order by rowid");

        const AccountEntryCorrection edit(ws.session(), AccountEntryCorrection::Side::Customer);
        // The return goes from 90 to 60: the balance rises by 30 to 640.
        QVERIFY(edit.save(7, 3, "0", "60"));
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 640.0);
        QCOMPARE(rowsOf(ws, "select Loc, INC, Out from CashinHand order by SNO"), cash);
        QCOMPARE(rowsOf(ws, "select Amount from Cash order by rowid"), receipts);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 640.0);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // The report for account 8 after one receipt, with the shop's name coming from settings.
    void theAccountReport() {
        TestWorkstation ws;
        openShop(ws);
        // The shop name is stored under key 1; the report shows it as LbComp.
        SettingsStore(ws.db()).write(1, "CITY MEDICAL STORE");
        // A receipt of 100.5 on a balance of 250 leaves 149.50.
        QVERIFY(post(ws, 8, "100.5", "").saved);
        const ReportDescription report = AccountDetailReport::customer(8, "O'BRIEN", Today);
        QCOMPARE(report.name, QString("AccDetail"));
        const Database db = ws.db();
        // Two rows for account 8: the opening entry and the receipt, both dated today.
        const ReportResult rows = report.read(db, report.defaults);
        QCOMPARE(rows.rowCount(), 2LL);
        const ReportDocument document = report.document(db, report.defaults, rows, ws.clock());
        QCOMPARE(document.text("LbTitle"), QString("CUSTOMER ACCOUNT DETAILS"));
        QCOMPARE(document.text("LbComp"), QString("CITY MEDICAL STORE"));
        QCOMPARE(document.text("LbName"), QString("Customer Name : O'BRIEN"));
        QCOMPARE(document.text("LbPeriod"), QString("Date : 15 - Mar - 2026"));
        // The opening balance is 0.00 because both entries fall on the report's date.
        QCOMPARE(document.text("LbOpening"), QString("OPENING BALANCE :  0.00"));
        QCOMPARE(document.text("LbClosing"), QString("Closing Balance  :  149.50"));
        // The detail box's starting text is never stored: the entry has the posting's words.
        QCOMPARE(document.row(1).at(1), QString("Amount Received"));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(CustomerAccountsTest)
#include "tst_customeraccounts.moc"
