#include "BankShop.h"
#include "BooksFindings.h"
#include "TestWorkstation.h"

#include "accounts/BankStatement.h"
#include "accounts/BankStatementReport.h"
#include "data/SettingsStore.h"

#include <QTest>

using namespace BankShop;

namespace {

struct Step {
    long long bank;
    Kind kind;
    QString amount;
};

void openWithTwoBanks(TestWorkstation& ws) {
    ws.createShop();
    addBank(ws.db(), 1, "HBL", "0123-4");
    addBank(ws.db(), 2, "Meezan", "77-01");
}

} // namespace

class BankStatementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each bank's balance runs on from its own movements, in cents, never from a whole-number
    // rounding of the balance before.
    void runningBalances_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a deposit, then a withdrawal")
            << QList<Step>{{1, Kind::Deposit, "1000"}, {1, Kind::Withdrawal, "300"}}
            << QStringList{"1 1 Deposite 1000.00 1000.00", "2 1 Withdrawal 300.00 700.00"};
        QTest::newRow("cents carried exactly")
            << QList<Step>{{1, Kind::Deposit, "1000"},
                           {1, Kind::Withdrawal, "299.40"},
                           {1, Kind::Deposit, "100"}}
            << QStringList{"1 1 Deposite 1000.00 1000.00", "2 1 Withdrawal 299.40 700.60",
                           "3 1 Deposite 100.00 800.60"};
        QTest::newRow("two banks, one sequence of numbers")
            << QList<Step>{{1, Kind::Deposit, "500"},
                           {2, Kind::Deposit, "80.25"},
                           {1, Kind::Withdrawal, "500"},
                           {2, Kind::Withdrawal, "0.25"}}
            << QStringList{"1 1 Deposite 500.00 500.00", "2 2 Deposite 80.25 80.25",
                           "3 1 Withdrawal 500.00 0.00", "4 2 Withdrawal 0.25 80.00"};
    }
    void runningBalances() {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, expected);
        TestWorkstation ws;
        openWithTwoBanks(ws);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        for (const Step& step : steps) {
            statement.chooseBank(step.bank);
            const BankStatement::Outcome outcome = save(statement, step.kind, step.amount);
            QVERIFY(outcome.done);
            QCOMPARE(outcome.focus, BankStatement::Box::Details);
        }
        QCOMPARE(movements(ws.db()), expected);
        QCOMPARE(ws.prompter().count(), 0);
        // The figures shown follow the save, and the balance sheet reads the same total.
        double total = 0;
        for (const BankAccount& bank : statement.banks())
            total += bank.balance;
        QCOMPARE(statement.totalOfBanks(), total);
        QCOMPARE(BankStatement::totalBalance(ws.db()), total);
        QCOMPARE(statement.nextNumber(), static_cast<long long>(steps.size()) + 1);
    }

    // A new movement's number is the largest + 1 taken at the save, whatever another counter
    // saved since the entry proposed it; bank numbers likewise.
    void numbersAreTakenAtTheSave() {
        TestWorkstation first;
        openWithTwoBanks(first);
        // Rows out of number order: the largest number counts, not the last row.
        addMovement(first.db(), 7, 1, "2026-12-01", Kind::Deposit, 100, 100);
        addMovement(first.db(), 3, 2, "2026-12-01", Kind::Deposit, 50, 50);
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(first);
        BankStatement here(first.session());
        BankStatement there(second.session());
        QVERIFY(here.refresh());
        QVERIFY(there.refresh());
        QCOMPARE(here.nextNumber(), 8);
        QCOMPARE(there.nextNumber(), 8);

        QVERIFY(save(here, Kind::Deposit, "10", "first counter").done);
        // The second counter still shows 8: it saves a new movement, not a correction of 8.
        QVERIFY(save(there, Kind::Deposit, "20", "second counter", "8").done);
        QCOMPARE(movements(first.db()),
                 (QStringList{"3 2 Deposite 50.00 50.00", "7 1 Deposite 100.00 100.00",
                              "8 1 Deposite 10.00 110.00", "9 1 Deposite 20.00 130.00"}));
        QCOMPARE(there.nextNumber(), 10);

        addBank(first.db(), 9, "Askari", "");
        addBank(first.db(), 4, "UBL", "");
        QCOMPARE(here.addBank("Allied", "55-9"), std::optional<long long>(10));
        QCOMPARE(there.addBank("Faysal", ""), std::optional<long long>(11));
        QCOMPARE(first.prompter().count() + second.prompter().count(), 0);
    }

    // A correction changes details and amount, keeps number, kind and date, and recomputes
    // every bank's balances (stale ones included) in the same transaction; the shown figures
    // follow.
    void correctionRecomputesAndRefreshes() {
        TestWorkstation ws;
        openWithTwoBanks(ws);
        const Database db = ws.db();
        addMovement(db, 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000);
        addMovement(db, 2, 2, "2026-11-02", Kind::Deposit, 700.6, 701); // rounded once
        addMovement(db, 3, 1, "2026-11-03", Kind::Withdrawal, 300, 700);
        addMovement(db, 4, 2, "2026-11-04", Kind::Deposit, 100, 801);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        QCOMPARE(statement.currentBalance(), 700.0);

        const std::optional<BankStatement::Entry> found = statement.lookUp(Kind::Deposit, "1");
        QVERIFY(found);
        QCOMPARE(found->details, QString("cheque"));
        QCOMPARE(found->amount, QString("1000"));
        const BankStatement::Outcome outcome =
            statement.save(Kind::Deposit, {"1", "cheque 41", "1200.50"});
        QVERIFY(outcome.done);
        QCOMPARE(movements(db),
                 (QStringList{"1 1 Deposite 1200.50 1200.50", "2 2 Deposite 700.60 700.60",
                              "3 1 Withdrawal 300.00 900.50", "4 2 Deposite 100.00 800.60"}));
        QCOMPARE(db.value("select dat from BStat where nbr=1").toString(), QString("2026-11-01"));
        QCOMPARE(db.value("select Detail from BStat where nbr=1").toString(), QString("cheque 41"));
        QCOMPARE(statement.currentBalance(), 900.5);
        QCOMPARE(statement.movementGrid(Kind::Deposit).rows,
                 (QList<QStringList>{{"1", "01 - Nov - 2026", "1200.50", "cheque 41", "1200.50"}}));
        QCOMPARE(statement.movementGrid(Kind::Withdrawal).rows,
                 (QList<QStringList>{{"3", "03 - Nov - 2026", "300.00", "cheque", "900.50"}}));
        QCOMPARE(statement.nextNumber(), 5);

        // A withdrawal typed without looking it up is corrected as well, and stays one.
        QVERIFY(statement.save(Kind::Withdrawal, {"3", "cash", "200"}).done);
        QCOMPARE(movements(db).at(2), QString("3 1 Withdrawal 200.00 1000.50"));
        QCOMPARE(ws.prompter().count(), 0);
    }

    // A No that names another bank's movement, the other kind's, or a doubled number is
    // refused at the lookup and at the save, writing nothing.
    void numbersOfOtherMovementsAreRefused_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("saveMessage");
        QTest::newRow("a withdrawal on the deposit tab")
            << Kind::Deposit << "2"
            << "Number 2 is a withdrawal of this bank, not a deposit of this bank: it can not "
               "be changed here.";
        QTest::newRow("another bank's deposit")
            << Kind::Deposit << "3"
            << "Number 3 is a deposit of bank 2, not a deposit of this bank: it can not be "
               "changed here.";
        QTest::newRow("a deposit on the withdrawal tab")
            << Kind::Withdrawal << "1"
            << "Number 1 is a deposit of this bank, not a withdrawal of this bank: it can not "
               "be changed here.";
        QTest::newRow("a number written twice")
            << Kind::Deposit << "4"
            << "Number 4 is written on more than one movement of this bank: it can not be "
               "changed here.";
    }
    void numbersOfOtherMovementsAreRefused() {
        QFETCH(Kind, kind);
        QFETCH(QString, number);
        QFETCH(QString, saveMessage);
        TestWorkstation ws;
        openWithTwoBanks(ws);
        const Database db = ws.db();
        addMovement(db, 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000);
        addMovement(db, 2, 1, "2026-11-02", Kind::Withdrawal, 100, 900);
        addMovement(db, 3, 2, "2026-11-03", Kind::Deposit, 50, 50);
        addMovement(db, 4, 1, "2026-11-04", Kind::Deposit, 10, 910);
        addMovement(db, 4, 1, "2026-11-04", Kind::Deposit, 10, 920);
        const QStringList before = movements(db);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());

        QVERIFY(!statement.lookUp(kind, number));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text,
                 QString("Either Record is associated to another Bank or it is invalid"));
        QCOMPARE(ws.prompter().last().title, QString("Not Valid"));

        const BankStatement::Outcome outcome = statement.save(kind, {number, "changed", "5"});
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.focus, BankStatement::Box::Number);
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().last().text, saveMessage);
        QCOMPARE(ws.prompter().last().title, QString("Not Valid"));
        QCOMPARE(movements(db), before);
    }

    // What Save says before it writes anything, and where the cursor goes.
    void saveRefusals_data() {
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<bool>("withBank");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<BankStatement::Box>("focus");
        QTest::addColumn<bool>("numberEditable");
        using Box = BankStatement::Box;
        QTest::newRow("old closing data") << true << true << "1"
                                          << "cheque"
                                          << "10"
                                          << "Not valid for closed data"
                                          << "Sorry" << Box::Stay << false;
        QTest::newRow("no number") << false << true << " "
                                   << "cheque"
                                   << "10"
                                   << "Fill the box please"
                                   << "Null Value" << Box::Number << true;
        QTest::newRow("no details") << false << true << "1"
                                    << "  "
                                    << "10"
                                    << "Fill the box please"
                                    << "Null Value" << Box::Details << false;
        QTest::newRow("no amount") << false << true << "1"
                                   << "cheque"
                                   << ""
                                   << "Enter the amount, please"
                                   << "Null Value" << Box::Amount << false;
        QTest::newRow("zero amount") << false << true << "1"
                                     << "cheque"
                                     << "0.00"
                                     << "Enter the amount, please"
                                     << "Null Value" << Box::Amount << false;
        QTest::newRow("an amount beyond money")
            << false << true << "1"
            << "cheque"
            << "123456789012"
            << "The Amount must be an amount from 0 to 99999999.99, with at most 2 decimals. "
               "\"123456789012\" is not."
            << "Check the Number" << Box::Amount << false;
        QTest::newRow("no bank") << false << false << "1"
                                 << "cheque"
                                 << "10"
                                 << "Bank does not exist. Enter the Bank Name, please"
                                 << "Bank ?" << Box::BankList << false;
        QTest::newRow("withdrawal beyond the balance")
            << false << true << "1"
            << "cheque"
            << "100.01"
            << "Bank Balance is less tha supposed with drawal"
            << "Less Balance" << Box::Amount << false;
    }
    void saveRefusals() {
        QFETCH(bool, oldData);
        QFETCH(bool, withBank);
        QFETCH(QString, number);
        QFETCH(QString, details);
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(BankStatement::Box, focus);
        QFETCH(bool, numberEditable);
        TestWorkstation ws;
        ws.createShop();
        if (withBank) {
            addBank(ws.db(), 1, "HBL", "0123-4");
            addMovement(ws.db(), 1, 1, "2026-11-01", Kind::Deposit, 100, 100);
        }
        ws.session().setOldDataMode(oldData);
        const QStringList before = movements(ws.db());
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        const QString typed = number == "1" ? QString::number(statement.nextNumber()) : number;
        const BankStatement::Outcome outcome =
            statement.save(Kind::Withdrawal, {typed, details, amount});
        QVERIFY(!outcome.done);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(outcome.focus, focus);
        QCOMPARE(outcome.numberEditable, numberEditable);
        QCOMPARE(movements(ws.db()), before);
    }

    // A withdrawal may take the balance down to 0 and no further: on Enter in Amount, and on
    // Save under the write lock, where another counter's withdrawal since counts too. A
    // withdrawal being corrected draws on the balance before it.
    void withdrawalWithinTheBalance() {
        TestWorkstation ws;
        openWithTwoBanks(ws);
        addMovement(ws.db(), 1, 1, "2026-11-01", Kind::Deposit, 500.5, 500.5);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        const auto check = [&](const QString& amount, const QString& number = "2") {
            return statement.checkAmount(Kind::Withdrawal, {number, "cheque", amount});
        };
        QCOMPARE(check("500.51").focus, BankStatement::Box::Amount);
        QCOMPARE(ws.prompter().last().text,
                 QString("Bank Balance is less tha supposed with drawal"));
        QCOMPARE(check("500.50").focus, BankStatement::Box::Save);
        // A deposit is never checked against the balance.
        QCOMPARE(statement.checkAmount(Kind::Deposit, {"2", "cheque", "99999"}).focus,
                 BankStatement::Box::Save);
        QCOMPARE(ws.prompter().count(), 1);

        // Checked on Enter, then another counter withdraws: Save refuses.
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        BankStatement there(other.session());
        QVERIFY(there.refresh());
        QVERIFY(save(there, Kind::Withdrawal, "200").done);
        QCOMPARE(save(statement, Kind::Withdrawal, "400").focus, BankStatement::Box::Amount);
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().last().title, QString("Less Balance"));
        QCOMPARE(movements(ws.db()).size(), 2);

        // Correcting the withdrawal of 200: up to 500.50 fits, more does not.
        QVERIFY(statement.lookUp(Kind::Withdrawal, "2"));
        QCOMPARE(check("500.50").focus, BankStatement::Box::Save);
        QCOMPARE(check("500.51").focus, BankStatement::Box::Amount);
        QCOMPARE(statement.save(Kind::Withdrawal, {"2", "cheque", "500.51"}).focus,
                 BankStatement::Box::Amount);
        QVERIFY(statement.save(Kind::Withdrawal, {"2", "cheque", "500.50"}).done);
        QCOMPARE(movements(ws.db()).at(1), QString("2 1 Withdrawal 500.50 0.00"));
        QCOMPARE(ws.prompter().count(), 4);
    }

    // A deposit lowered by a correction takes money back out of the bank: like a withdrawal, it
    // may not take the balance below zero, neither at the end nor after a later withdrawal.
    void aLoweredDepositKeepsTheBankAboveZero_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("after"); // empty: refused, nothing written
        QTest::newRow("down to what was drawn after it")
            << "786.60"
            << QStringList{"1 1 Deposite 786.60 786.60", "2 2 Deposite 50.00 50.00",
                           "3 1 Withdrawal 786.60 0.00", "4 1 Deposite 213.40 213.40"};
        QTest::newRow("below the withdrawal after it, the end still above zero")
            << "786.59" << QStringList{};
        QTest::newRow("below zero at the end") << "500" << QStringList{};
        QTest::newRow("raised") << "1200"
                                << QStringList{"1 1 Deposite 1200.00 1200.00",
                                               "2 2 Deposite 50.00 50.00",
                                               "3 1 Withdrawal 786.60 413.40",
                                               "4 1 Deposite 213.40 626.80"};
    }
    void aLoweredDepositKeepsTheBankAboveZero() {
        QFETCH(QString, amount);
        QFETCH(QStringList, after);
        TestWorkstation ws;
        openWithTwoBanks(ws);
        const Database db = ws.db();
        addMovement(db, 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000);
        addMovement(db, 2, 2, "2026-11-01", Kind::Deposit, 50, 50);
        addMovement(db, 3, 1, "2026-11-02", Kind::Withdrawal, 786.6, 213.4);
        addMovement(db, 4, 1, "2026-11-03", Kind::Deposit, 213.4, 426.8);
        const QStringList before = movements(db);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        QVERIFY(statement.lookUp(Kind::Deposit, "1"));
        const BankStatement::Outcome outcome =
            statement.save(Kind::Deposit, {"1", "cheque", amount});
        QCOMPARE(outcome.done, !after.isEmpty());
        if (after.isEmpty()) {
            QCOMPARE(outcome.focus, BankStatement::Box::Amount);
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().title, QString("Less Balance"));
            QCOMPARE(ws.prompter().last().text,
                     QString("The bank's balance would fall below zero: this deposit can come "
                             "down by 213.40 at most."));
            QCOMPARE(movements(db), before);
        } else {
            QCOMPARE(ws.prompter().count(), 0);
            QCOMPARE(movements(db), after);
        }
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // Wherever the save breaks, nothing of it is written and one message names the data file
    // and the cause; the entry is kept for another try.
    void failedSaveWritesNothing_data() {
        QTest::addColumn<bool>("correction");
        QTest::newRow("new movement") << false;
        QTest::newRow("correction") << true;
    }
    void failedSaveWritesNothing() {
        QFETCH(bool, correction);
        const auto fill = [](TestWorkstation& shop) {
            addBank(shop.db(), 1, "HBL", "0123-4");
            addBank(shop.db(), 2, "Meezan", "77-01");
            addMovement(shop.db(), 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000);
            addMovement(shop.db(), 2, 2, "2026-11-01", Kind::Deposit, 50, 51);
            addMovement(shop.db(), 3, 1, "2026-11-02", Kind::Withdrawal, 100, 900);
        };
        int refused = 0;
        for (int statement = 1; statement < 40; ++statement) {
            TestWorkstation ws;
            ws.createShop("bank movements", fill);
            const QStringList before = movements(ws.db());
            BankStatement bank(ws.session());
            QVERIFY(bank.refresh());
            const QString number = correction ? "1" : QString::number(bank.nextNumber());
            ws.session().failStatementAfter(statement);
            const BankStatement::Outcome outcome =
                bank.save(Kind::Deposit, {number, "cheque 9", "250"});
            const bool reached = ws.session().injectedFaultReached();
            ws.session().failStatementAfter(0);
            if (!reached) {
                QVERIFY(outcome.done);
                QVERIFY(refused >= 3);
                QCOMPARE(ws.prompter().count(), 0);
                return;
            }
            if (movements(ws.db()) != before)
                continue; // saved: a read after the commit failed, and said so
            ++refused;
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!outcome.done, qPrintable(where));
            QCOMPARE(outcome.focus, BankStatement::Box::Stay);
            QCOMPARE(ws.prompter().count(), 1);
            QVERIFY2(ws.prompter().last().text.startsWith("The bank movement was not saved: "),
                     qPrintable(ws.prompter().last().text));
            QVERIFY2(ws.prompter().last().text.contains(ws.dataFile()),
                     qPrintable(ws.prompter().last().text));
        }
        QFAIL("the save never got through");
    }

    // The bank list's changes likewise: wherever one breaks, the list is as it was and one
    // message names the data file and the cause.
    void failedBankChangeWritesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add"
                             << "The new bank was not saved: ";
        QTest::newRow("change") << "change"
                                << "The bank was not saved: ";
        QTest::newRow("remove") << "remove"
                                << "The bank was not removed: ";
    }
    void failedBankChangeWritesNothing() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        const auto fill = [](TestWorkstation& shop) {
            addBank(shop.db(), 1, "HBL", "0123-4");
            addBank(shop.db(), 2, "Meezan", "77-01");
        };
        int refused = 0;
        for (int statement = 1; statement < 30; ++statement) {
            TestWorkstation ws;
            ws.createShop("two banks", fill);
            const QStringList before = banks(ws.db());
            BankStatement statementOfBanks(ws.session());
            QVERIFY(statementOfBanks.refresh());
            ws.prompter().queueAnswer(Prompter::Answer::Yes);
            ws.session().failStatementAfter(statement);
            const bool done = command == "add" ? statementOfBanks.addBank("UBL", "5").has_value()
                              : command == "change"
                                  ? statementOfBanks.changeBank(2, "Meezan Bank", "")
                                  : statementOfBanks.removeBank(2);
            const bool reached = ws.session().injectedFaultReached();
            ws.session().failStatementAfter(0);
            if (!reached) {
                QVERIFY(done);
                QVERIFY(refused >= 1);
                return;
            }
            if (banks(ws.db()) != before)
                continue; // changed: a read after the commit failed, and said so
            ++refused;
            QVERIFY(!done);
            QCOMPARE(ws.prompter().count(), command == "remove" ? 2 : 1);
            QVERIFY2(ws.prompter().last().text.startsWith(message),
                     qPrintable(ws.prompter().last().text));
            QVERIFY2(ws.prompter().last().text.contains(ws.dataFile()),
                     qPrintable(ws.prompter().last().text));
        }
        QFAIL("the change never got through");
    }

    // The summary: a line per bank with its balance ("0" without movements), and the total.
    void summary() {
        TestWorkstation ws;
        openWithTwoBanks(ws);
        addBank(ws.db(), 3, "Askari", "9");
        addMovement(ws.db(), 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000);
        addMovement(ws.db(), 2, 3, "2026-11-01", Kind::Deposit, 80.4, 80.4);
        addMovement(ws.db(), 3, 1, "2026-11-02", Kind::Withdrawal, 299.4, 700.6);
        // A movement of a bank no longer in the list counts nowhere.
        addMovement(ws.db(), 4, 8, "2026-11-02", Kind::Deposit, 5000, 5000);
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        const QString equals(60, '=');
        const QString dashes(60, '-');
        QCOMPARE(statement.summaryLines(),
                 (QStringList{"ACC NO\t\tBALANCE\t    BANK NAME", equals,
                              "0123-4\t\t700.6\t    HBL", dashes, "77-01\t\t0\t    MEEZAN", dashes,
                              "9\t\t80.4\t    ASKARI", dashes}));
        QCOMPARE(statement.totalLine(), QString("TOTAL BALANCE :   781"));
        QCOMPARE(BankStatement::totalBalance(ws.db()), 781.0);
        QCOMPARE(BankStatement::balanceOf(ws.db(), 2), 0.0);
    }

    // Banks are added with the next number, changed in place, and removed only while they
    // have no movement; the list keeps its chosen bank.
    void bankList() {
        TestWorkstation ws;
        ws.createShop();
        BankStatement statement(ws.session());
        QVERIFY(statement.refresh());
        QVERIFY(!statement.chosenBank());
        QVERIFY(!statement.addBank("  ", "12"));
        QCOMPARE(ws.prompter().last().text, QString("Enter the Bank Name, please"));
        QCOMPARE(statement.addBank(" HBL ", "0123"), std::optional<long long>(1));
        QCOMPARE(statement.addBank("Meezan", ""), std::optional<long long>(2));
        QCOMPARE(statement.chosenBank()->number, 1);
        QCOMPARE(BankStatement::listEntry(*statement.chosenBank()), QString("1  HBL"));
        statement.chooseBank(2);
        QVERIFY(statement.changeBank(2, "Meezan Bank", "77-01"));
        QCOMPARE(banks(ws.db()), (QStringList{"1 HBL 0123", "2 Meezan Bank 77-01"}));
        QCOMPARE(statement.chosenBank()->name, QString("Meezan Bank"));
        QVERIFY(save(statement, Kind::Deposit, "10").done);
        ws.prompter().clear();

        // Asked first, No preselected; a bank with movements stays.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(!statement.removeBank(2));
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().calls()[0].text,
                 QString("Remove the bank 2  Meezan Bank from the list?"));
        QCOMPARE(ws.prompter().calls()[0].preselected, Prompter::Answer::No);
        QCOMPARE(ws.prompter().last().text,
                 QString("The bank 2  Meezan Bank has 1 movement in its statement and can not "
                         "be removed."));
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!statement.removeBank(1));
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(statement.removeBank(1));
        QCOMPARE(banks(ws.db()), (QStringList{"2 Meezan Bank 77-01"}));
        QCOMPARE(statement.banks().size(), 1);

        // A bank removed on another counter meanwhile is said, not silently recreated.
        ws.db().run("delete from Bank where sno=2");
        ws.prompter().clear();
        QVERIFY(!statement.changeBank(2, "Meezan", ""));
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(statement.banks().isEmpty());

        ws.session().setOldDataMode(true);
        ws.prompter().clear();
        QVERIFY(!statement.banksEditable());
        QVERIFY(!statement.addBank("UBL", ""));
        QCOMPARE(ws.prompter().last().text, QString("Not valid for closed data"));
        QCOMPARE(ws.prompter().last().title, QString("Sorry"));
        QVERIFY(banks(ws.db()).isEmpty());
    }

    // The printed statement: one bank's movements of the four months up to today, in number
    // order, with the bank, the period and the balance after the last row.
    void statementRows_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<long long>("bank");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("balance");
        QTest::newRow("four months back, both ends included")
            << QDate(2026, 12, 13) << 1LL
            << QList<QStringList>{{"2", "13 - August - 2026", "Withdrawal", "rent", "300.00",
                                   "700.00"},
                                  {"4", "13 - December - 2026", "Deposite", "sale", "0.60",
                                   "700.60"}}
            << "CURRENT BALANCE : 700.60";
        QTest::newRow("the end date bounds the rows")
            << QDate(2026, 12, 12) << 1LL
            << QList<QStringList>{{"1", "12 - August - 2026", "Deposite", "opening", "1000.00",
                                   "1000.00"},
                                  {"2", "13 - August - 2026", "Withdrawal", "rent", "300.00",
                                   "700.00"}}
            << "CURRENT BALANCE : 700.00";
        QTest::newRow("four months after the last movement")
            << QDate(2027, 4, 14) << 1LL << QList<QStringList>{} << "CURRENT BALANCE : 700.60";
        QTest::newRow("a bank without movements")
            << QDate(2026, 12, 13) << 3LL << QList<QStringList>{} << "CURRENT BALANCE : 0.00";
    }
    void statementRows() {
        QFETCH(QDate, today);
        QFETCH(long long, bank);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, balance);
        TestWorkstation ws;
        openWithTwoBanks(ws);
        addBank(ws.db(), 3, "Askari", "9");
        const Database db = ws.db();
        addMovement(db, 1, 1, "2026-08-12", Kind::Deposit, 1000, 1000, "opening");
        addMovement(db, 2, 1, "2026-08-13", Kind::Withdrawal, 300, 700, "rent");
        addMovement(db, 3, 2, "2026-10-01", Kind::Deposit, 50, 50, "other bank");
        addMovement(db, 4, 1, "2026-12-13", Kind::Deposit, 0.6, 700.6, "sale");
        const ReportDescription report = BankStatementReport::description(bank, "HBL", today);
        const ReportParameters parameters = report.defaults;
        const ReportResult result = report.read(db, parameters);
        QCOMPARE(result.rowCount(), rows.size());
        QList<QStringList> shown;
        for (long long row = 0; row < result.rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < result.columns.size(); ++column)
                texts << result.text(row, column);
            shown << texts;
        }
        QCOMPARE(shown, rows);
        QVERIFY(!result.hasTotals());
        const ReportDocument document = report.document(db, parameters, result, ws.clock());
        QCOMPARE(document.text("LbBalance"), balance);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(document.row(row), rows[row]);
    }

    // The printout's heading: the title, the shop's heading lines by position, the bank with
    // its account number (or "Unknown"), the period, and the column headings in order.
    void statementPrintout() {
        TestWorkstation ws;
        openWithTwoBanks(ws);
        const Database db = ws.db();
        SettingsStore settings(db);
        settings.write(1, "CITY MEDICAL STORE");
        settings.write(15, "Main Bazar, Lahore");
        settings.write(16, "Tel 042-1234567");
        addMovement(db, 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000, "opening");
        const ReportDescription report =
            BankStatementReport::description(1, "HBL", QDate(2026, 12, 13));
        QCOMPARE(report.name, QString("BStatement"));
        ReportParameters parameters = report.defaults;
        QCOMPARE(parameters.period, ReportPeriod::range(QDate(2026, 8, 13), QDate(2026, 12, 13)));
        const ReportResult rows = report.read(db, parameters);
        QCOMPARE(report.layoutFor(db, parameters, rows).unboundControls(), QStringList());
        const ReportDocument document = report.document(db, parameters, rows, ws.clock());
        QCOMPARE(document.text("LbTitle"), QString("BANK STATEMENT"));
        QCOMPARE(document.text("LbComp"), QString("CITY MEDICAL STORE"));
        QCOMPARE(document.text("LbAdd"), QString("Main Bazar, Lahore"));
        QCOMPARE(document.text("LbTel"), QString("Tel 042-1234567"));
        QCOMPARE(document.text("LbBank"), QString("Bank Name : HBL    ( 0123-4 )"));
        QCOMPARE(document.text("LbDates"),
                 QString("Report Starting Date : 13 - Aug - 2026      Ending Date : 13 - Dec - "
                         "2026"));
        QStringList headings;
        for (int i = 1; i <= 6; ++i)
            headings << document.text(QString("Head%1").arg(i));
        QCOMPARE(headings, (QStringList{"Num", "Dated", "Status", "Detail", "Amount", "Balance"}));
        QCOMPARE(document.row(0), (QStringList{"1", "01 - November - 2026", "Deposite", "opening",
                                               "1000.00", "1000.00"}));
        QCOMPARE(document.text("LbBalance"), QString("CURRENT BALANCE : 1000.00"));
        // The whole first page reads top to bottom: headings above the row, the footer after.
        const QStringList page = document.textsOnPage(1);
        QVERIFY(page.indexOf("BANK STATEMENT") < page.indexOf("Num"));
        QVERIFY(page.indexOf("opening") < page.indexOf("CURRENT BALANCE : 1000.00"));

        parameters.code = 42;
        const ReportResult none = report.read(db, parameters);
        QCOMPARE(report.document(db, parameters, none, ws.clock()).text("LbBank"),
                 QString("Bank Name : Unknown"));
    }
};

QTEST_GUILESS_MAIN(BankStatementTest)
#include "tst_bankstatement.moc"
