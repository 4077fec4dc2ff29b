/*
 * Drives the bank statement window end to end from the shop's main screen. Each test builds its
 * own TestWorkstation and creates the shop, and may seed banks or movements straight into its
 * database. It then opens the window by triggering an action and works it with simulated keys and
 * clicks. Checks cover widgets found by object name, the messages the scripted prompter recorded
 * and the rows left in the database. The helpers in the anonymous namespace read a grid row as
 * texts, check that every cell fits its column, type through a cell's editor and find the window
 * the action opened; no state is shared between tests.
 */
#include "BankShop.h"
#include "RecordingReportOutput.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"
#include "WidgetLookup.h"

#include "accounts/windows/BankStatementWindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace BankShop;

namespace {

// Reads each column's text of one row, putting an empty string where a cell has no item, so a row
// compares with a list even when some cells were never filled; the bank grid's first row with no
// account typed reads {"1", "HBL", ""}.
QStringList rowOf(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Every cell's text fits its column.
void checkReadable(const QTableWidget* grid) {
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Takes every cell to hold an item, so it suits grids whose rows are fully filled, as
            // the withdrawal and bank grids are at the points it is called.
            const QString text = grid->item(row, column)->text();
            // Needs more than 6 px beyond the text's advance: a 60 px text passes only in a column
            // of 67 px or wider; a failure shows the text and the column width.
            QVERIFY2(grid->columnWidth(column) > grid->fontMetrics().horizontalAdvance(text) + 6,
                     qPrintable(QString("%1: %2 px").arg(text).arg(grid->columnWidth(column))));
        }
}

// Types into the grid's current cell as a keeper does: the first key opens the cell's editor,
// the rest go to it, Enter keeps the text.
void typeInCell(QTableWidget* grid, const QString& text) {
    // Focus goes to the grid first so the first key reaches it and opens the current cell's
    // editor; every later key goes to whatever has focus, which is then that editor. Characters
    // are sent as Latin-1 key codes.
    grid->setFocus();
    for (const QChar character : text)
        QTest::keyClick(focused(), character.toLatin1());
    // Return ends editing and keeps the text in the cell; callers wait with QTRY for the window's
    // reaction.
    QTest::keyClick(focused(), Qt::Key_Return);
}

// The action runs synchronously; findChild gives the first BankStatementWindow under the main
// window, or null if none opened, which each caller checks.
BankStatementWindow* openBankWindow(MainWindow& main, QAction* command) {
    command->trigger();
    return main.findChild<BankStatementWindow*>();
}

} // namespace

class BankStatementWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The toolbar's "Bank" opens the window maximized in the main window, the cursor in the
    // deposit's details; a deposit and a withdrawal go in by keys, and the figures follow.
    void depositAndWithdrawalByKeys() {
        TestWorkstation ws;
        ws.createShop();
        // With the clock fixed, the deposit date label, the grid dates and the statement's period
        // all come from 13 December 2026.
        ws.clock().set(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        addBank(ws.db(), 1, "HBL", "0123-4");
        addBank(ws.db(), 2, "Meezan", "77-01");
        const auto main = openShopScreen(ws);
        QAction* bank = main->toolAction("Bank");
        QVERIFY(bank && bank->isEnabled());
        BankStatementWindow* window = openBankWindow(*main, bank);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Bank Statement"));
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(frame && frame->isMaximized());
        // QTRY retries because the cursor reaches Details only after the window is shown.
        QTRY_COMPARE(focused(), box(*window, "depositDetails"));
        QCOMPARE(shown(*window, "bankHeading"), QString("1  HBL"));
        QCOMPARE(shown(*window, "currentBalance"), QString("0.00"));
        QCOMPARE(shown(*window, "depositDated"), QString("Dated : Dec 13, 2026"));
        // The next movement number is 1 with none stored; deposits and withdrawals share the
        // series, so the withdrawal later gets 2.
        QCOMPARE(box(*window, "depositNumber")->text(), QString("1"));
        auto* bankBox = window->findChild<QComboBox*>("bankBox");
        QCOMPARE(bankBox->count(), 2);
        QCOMPARE(bankBox->itemText(1), QString("2  Meezan"));
        // Typing picks nothing; the arrows choose, and the cursor goes to Details.
        bankBox->setFocus();
        // Typing 2M leaves the first bank chosen, while Down moves to the second and sends the
        // cursor back to Details.
        QTest::keyClicks(bankBox, "2M");
        QCOMPARE(bankBox->currentIndex(), 0);
        QTest::keyClick(bankBox, Qt::Key_Down);
        QCOMPARE(shown(*window, "bankHeading"), QString("2  Meezan"));
        QCOMPARE(focused(), box(*window, "depositDetails"));
        bankBox->setCurrentIndex(0);
        QCOMPARE(shown(*window, "bankHeading"), QString("1  HBL"));

        // Enter moves from Details to Amount and from Amount to Save; Return on Save posts and
        // brings the cursor back to Details with the next number and an empty box.
        typeEnter("opening cheque");
        QCOMPARE(focused(), box(*window, "depositAmount"));
        typeEnter("1000");
        QCOMPARE(focused(), window->findChild<QPushButton*>("depositSave"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), box(*window, "depositDetails"));
        QCOMPARE(ws.prompter().count(), 0);
        auto* deposits = window->findChild<QTableWidget*>("depositGrid");
        QCOMPARE(deposits->rowCount(), 1);
        // Columns are number, date, amount, details and the balance after the movement.
        QCOMPARE(rowOf(deposits, 0),
                 (QStringList{"1", "13 - Dec - 2026", "1000.00", "opening cheque", "1000.00"}));
        QCOMPARE(shown(*window, "currentBalance"), QString("1000.00"));
        QCOMPARE(box(*window, "depositNumber")->text(), QString("2"));
        QVERIFY(box(*window, "depositDetails")->text().isEmpty());

        auto* tabs = window->findChild<QTabWidget*>("bankTabs");
        tabs->setCurrentIndex(1);
        QCOMPARE(focused(), box(*window, "withdrawalDetails"));
        typeEnter("rent");
        // 1200 exceeds the 1000 balance, so Less Balance is said and the cursor stays in Amount
        // with the text left in it, hence the clear below.
        typeEnter("1200");
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Less Balance"));
        QCOMPARE(focused(), box(*window, "withdrawalAmount"));
        // "1e3" is no amount: said, kept as typed, the cursor back in the box.
        box(*window, "withdrawalAmount")->clear();
        typeEnter("1e3");
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().last().title, QString("Check the Number"));
        QCOMPARE(box(*window, "withdrawalAmount")->text(), QString("1e3"));
        QCOMPARE(focused(), box(*window, "withdrawalAmount"));
        box(*window, "withdrawalAmount")->clear();
        // 299.40 passes; the Return that follows lands on Save and posts, leaving 1000 - 299.40 =
        // 700.60.
        typeEnter("299.40");
        QTest::keyClick(focused(), Qt::Key_Return);
        auto* withdrawals = window->findChild<QTableWidget*>("withdrawalGrid");
        QCOMPARE(rowOf(withdrawals, 0),
                 (QStringList{"2", "13 - Dec - 2026", "299.40", "rent", "700.60"}));
        QCOMPARE(shown(*window, "currentBalance"), QString("700.60"));
        checkReadable(withdrawals);
        // The grid's right edge, mapped into the window, must not pass the window's width, so no
        // column is cut off.
        QVERIFY(withdrawals->mapTo(window, QPoint(withdrawals->width(), 0)).x() <= window->width());

        tabs->setCurrentIndex(2);
        auto* summary = window->findChild<QListWidget*>("summaryList");
        QCOMPARE(summary->count(), 6);
        // Summary lines hold the account number, the balance without trailing zeros and the bank
        // name, separated by tabs, so 700.60 reads 700.6.
        QCOMPARE(summary->item(2)->text(), QString("0123-4\t\t700.6\t    HBL"));
        QCOMPARE(shown(*window, "totalBalance"), QString("TOTAL BALANCE :   700.6"));
        QCOMPARE(movements(ws.db()),
                 (QStringList{"1 1 Deposite 1000.00 1000.00", "2 1 Withdrawal 299.40 700.60"}));

        // The chosen bank's statement of the last four months opens in the report window.
        button(*window, "&Print Statement")->click();
        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->windowTitle(), QString("BANK STATEMENT"));
        // Four months back from 13 December gives 13 August.
        QCOMPARE(report->parameters().period,
                 ReportPeriod::range(QDate(2026, 8, 13), QDate(2026, 12, 13)));
        QCOMPARE(report->rows().rowCount(), 2);
        RecordingReportOutput output;
        report->setOutput(&output);
        report->preview();
        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(output.last().text("LbBank"), QString("Bank Name : HBL    ( 0123-4 )"));
        QCOMPARE(output.last().text("LbBalance"), QString("CURRENT BALANCE : 700.60"));
        // Printing and previewing add no message to the two already counted.
        QCOMPARE(ws.prompter().count(), 2);
    }

    // A double click opens No for typing; Enter finds the movement, arrows move along the
    // line, and Save corrects it in place.
    void correctionByKeys() {
        TestWorkstation ws;
        ws.createShop();
        addBank(ws.db(), 1, "HBL", "0123-4");
        // Two stored movements make the next number 3, shown in a read-only box.
        addMovement(ws.db(), 1, 1, "2026-11-01", Kind::Deposit, 1000, 1000, "opening");
        addMovement(ws.db(), 2, 1, "2026-11-02", Kind::Withdrawal, 300, 700, "rent");
        const auto main = openShopScreen(ws);
        BankStatementWindow* window = openBankWindow(*main, main->commandAction("Bank Statement"));
        QVERIFY(window);
        QLineEdit* number = box(*window, "depositNumber");
        QTRY_COMPARE(focused(), box(*window, "depositDetails"));
        QCOMPARE(number->text(), QString("3"));
        QVERIFY(number->isReadOnly());
        // A double click opens the number for typing.
        QTest::mouseDClick(number, Qt::LeftButton);
        QVERIFY(!number->isReadOnly());
        number->setFocus();
        number->selectAll();
        typeEnter("2"); // a withdrawal: not on this tab
        QCOMPARE(ws.prompter().last().title, QString("Not Valid"));
        QCOMPARE(focused(), number);
        number->selectAll();
        // Number 1 is a deposit: Enter loads its details and its amount, shown as 1000, and sends
        // the cursor to Details.
        typeEnter("1");
        QCOMPARE(focused(), box(*window, "depositDetails"));
        QCOMPARE(box(*window, "depositDetails")->text(), QString("opening"));
        QCOMPARE(box(*window, "depositAmount")->text(), QString("1000"));

        // Right at the end of a text moves on, Left at its start moves back.
        QTest::keyClick(focused(), Qt::Key_End);
        QTest::keyClick(focused(), Qt::Key_Right);
        QCOMPARE(focused(), box(*window, "depositAmount"));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), box(*window, "depositDetails"));
        QTest::keyClick(focused(), Qt::Key_End);
        QTest::keyClick(focused(), Qt::Key_Right);
        box(*window, "depositAmount")->selectAll();
        typeEnter("1500");
        QCOMPARE(focused(), window->findChild<QPushButton*>("depositSave"));
        QTest::keyClick(focused(), Qt::Key_Left);
        QCOMPARE(focused(), box(*window, "depositAmount"));
        QTest::keyClick(focused(), Qt::Key_End);
        QTest::keyClick(focused(), Qt::Key_Right);
        QTest::keyClick(focused(), Qt::Key_Return);
        // Correcting deposit 1 from 1000 to 1500 also reworks the later withdrawal's balance: 1500
        // - 300 = 1200.
        QCOMPARE(movements(ws.db()),
                 (QStringList{"1 1 Deposite 1500.00 1500.00", "2 1 Withdrawal 300.00 1200.00"}));
        QCOMPARE(shown(*window, "currentBalance"), QString("1200.00"));
        // After the save the box returns to the next number and is locked again; the only message
        // was Not Valid.
        QCOMPARE(number->text(), QString("3"));
        QVERIFY(number->isReadOnly());
        QCOMPARE(ws.prompter().count(), 1);
    }

    // The bank list: a name typed in its last row adds a bank, a changed name is kept, and a
    // bank with movements is not removed.
    void bankListInTheGrid() {
        TestWorkstation ws;
        ws.createShop();
        const auto main = openShopScreen(ws);
        BankStatementWindow* window = openBankWindow(*main, main->commandAction("Bank Statement"));
        QVERIFY(window);
        auto* bankBox = window->findChild<QComboBox*>("bankBox");
        QCOMPARE(bankBox->currentText(), QString("Bank Not Found"));
        auto* grid = window->findChild<QTableWidget*>("bankGrid");
        // With no banks the grid holds just its empty row for a new one, and the box shows Bank
        // Not Found.
        QCOMPARE(grid->rowCount(), 1);

        grid->setCurrentCell(0, 1);
        // A name typed in the empty row makes bank 1, which the box then chooses, and a new empty
        // row appears below it.
        typeInCell(grid, "HBL");
        QTRY_COMPARE(bankBox->currentText(), QString("1  HBL"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(rowOf(grid, 0), (QStringList{"1", "HBL", ""}));
        QCOMPARE(shown(*window, "bankHeading"), QString("1  HBL"));

        grid->setCurrentCell(0, 2);
        typeInCell(grid, "0123-4");
        // The account typed in the third column is saved with the bank; banks() lists number, name
        // and account.
        QTRY_COMPARE(banks(ws.db()), QStringList{"1 HBL 0123-4"});
        checkReadable(grid);

        // A movement written straight to the file after the bank exists makes it a bank with
        // movements, which may not be removed.
        addMovement(ws.db(), 1, 1, "2026-11-01", Kind::Deposit, 10, 10);
        grid->setCurrentCell(0, 1);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        button(*window, "Re&move Bank")->click();
        QCOMPARE(ws.prompter().last().title, QString("Bank List"));
        QCOMPARE(banks(ws.db()), QStringList{"1 HBL 0123-4"});
        // The queued Yes answers the first message; the second, titled Bank List, refuses, and the
        // bank stays.
        QCOMPARE(ws.prompter().count(), 2);
    }
};

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(BankStatementWindowTest)
#include "tst_bankstatementwindow.moc"
