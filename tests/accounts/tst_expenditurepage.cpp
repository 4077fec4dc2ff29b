// The expenditure tab: an expense typed by keys and saved, the list by its criteria with the
// profit panel, and the printout through the report window.
#include "TestWorkstation.h"

#include "accounts/windows/ExpenditurePage.h"
#include "data/Database.h"
#include "widgets/ReportGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixed date the test clock is set to, so the page's view of today and the dates it shows don't
// depend on when the test runs.
const QDate Today(2026, 3, 15);

// Keys go to whichever widget has focus, so the test follows the page's own focus moves instead of
// naming each box it types into.
QWidget* focused() {
    return QApplication::focusWidget();
}

void typeEnter(const QString& text) {
    QTest::keyClicks(focused(), text);
    QTest::keyClick(focused(), Qt::Key_Return);
}

// Finds a criterion radio button by its caption and returns null when none matches, so a caption
// that changes makes the click below crash the test.
QRadioButton* criterion(QWidget& page, const QString& caption) {
    for (QRadioButton* button : page.findChildren<QRadioButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

} // namespace

class ExpenditurePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anExpenseTypedAndListed() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(Today, {10, 0}));
        const Database db = ws.db();
        // One February expense with serial 1: the page proposes serial 2, and today's list starts
        // empty because nothing is dated today.
        db.run("insert into exp (SNo, Code, Expression, Detail, dat, Amount) "
               "values (1, 12, 'Rent', 'February rent', '2026-02-10', 1000)");
        // Year report row for February 2026: an income of 4000 against the 1000 rent gives the net
        // profit of 3000 checked below.
        db.run("insert into YearRep (Yr, mont, Profit, cprofit) values (2026, 2, 4000, 0)");
        ExpenditurePage page(ws.session());
        page.resize(1300, 650);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QCOMPARE(page.box("serial")->text(), QString("2"));
        QCOMPARE(focused(), page.box("code"));
        QCOMPARE(page.expenseGrid()->rows().rowCount(), 0); // today's
        QVERIFY(!page.profitPanel()->isVisible());

        // Enter in Code brings the head's name; Enter moves along to Save.
        typeEnter("12");
        QCOMPARE(focused(), page.box("expression"));
        QCOMPARE(page.box("expression")->text(), QString("Rent"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), page.box("details"));
        typeEnter("March rent");
        QCOMPARE(focused(), page.box("amount"));
        typeEnter("1500");
        // After the amount, Enter lands on the Save button, and Space presses it.
        QCOMPARE(focused()->property("text").toString(), QString("Save"));
        QTest::keyClick(focused(), Qt::Key_Space);

        QCOMPARE(ws.prompter().count(), 0);
        // After a save the form is ready for the next expense: the serial moves on to 3, the
        // amount goes back to "0" and focus returns to Code.
        QCOMPARE(page.box("serial")->text(), QString("3"));
        QCOMPARE(page.box("amount")->text(), QString("0"));
        QCOMPARE(focused(), page.box("code"));
        QCOMPARE(page.expenseGrid()->rows().rowCount(), 1);
        QCOMPARE(page.totalLine(), QString("Total : 1500.00"));
        // The save also posts the amount as money out of cash in hand at location 6.
        QCOMPARE(db.value("select count(*) from CashinHand where Loc=6 and Out=1500").toLongLong(),
                 1);

        // A month of the year report's list shows its figures in the panel.
        criterion(page, "Month")->click();
        // The second combo box on the page is taken to be the month list.
        auto* months = page.findChildren<QComboBox*>().at(1);
        QVERIFY(months->isEnabled());
        QTest::keyClicks(months, "x"); // the lists take no typing
        QCOMPARE(page.expenseGrid()->rows().rowCount(), 1);
        QVERIFY(page.profitPanel()->isVisible());
        QCOMPARE(months->currentText(), QString("February ,  2026"));
        QCOMPARE(page.findChild<QLabel*>("panelCaption")->text(), QString("This Month"));
        QCOMPARE(page.findChild<QLabel*>("income")->text(), QString("4000"));
        QCOMPARE(page.findChild<QLabel*>("netProfit")->text(), QString("3000"));

        // With Code chosen again, the grid lists both expenses: 1000 + 1500 = 2500.
        criterion(page, "Code")->click();
        QCOMPARE(page.expenseGrid()->rows().rowCount(), 2);
        QCOMPARE(page.totalLine(), QString("Total : 2500.00"));

        // The last push button is taken to be the report button. The report window reads its rows
        // while the test waits, hence QTRY until reading ends.
        page.findChildren<QPushButton*>().last()->click();
        QVERIFY(page.lastReport());
        QTRY_VERIFY(!page.lastReport()->reading());
        QCOMPARE(page.lastReport()->rows().rowCount(), 2);
        page.lastReport()->close();
    }
};

QTEST_MAIN(ExpenditurePageTest)
#include "tst_expenditurepage.moc"
