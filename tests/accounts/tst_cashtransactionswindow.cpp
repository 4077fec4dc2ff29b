// The cash transactions window inside the main window: durations, figures, movements, the
// reports through the report window, and the opening balance correction.
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "accounts/windows/CashTransactionsWindow.h"
#include "app/MainWindow.h"
#include "books/CashBook.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// A fixed today, so the window's today, month and week durations land on known days.
const QDate Today(2026, 3, 15);

// Returns the first child of type T whose text matches exactly, or nullptr when none does.
template <typename T> T* byText(QWidget* parent, const QString& text) {
    for (T* widget : parent->findChildren<T*>())
        if (widget->text() == text)
            return widget;
    return nullptr;
}

} // namespace

class CashTransactionsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aShopKeepersRound() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(Today, {10, 0}));
        const CashBook book(ws.db());
        // Twenty days before 15 March is 23 February, before both this month and the last week, so
        // the 250 shows in the opening.
        book.postCash(1, 7, "Sale 7", 250, 0, Today.addDays(-20));
        book.postCash(1, 8, "Sale 8", 100, 0, Today);
        book.postCash(6, 0, "Tea", 0, 15.5, Today);

        auto main = openShopScreen(ws);
        main->openWindow(WindowId::CashTransactions, 0);
        auto* window = main->findChild<CashTransactionsWindow*>();
        QVERIFY(window);
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // The window opens in a maximised MDI subwindow, whose title is checked next.
        QVERIFY(sub && sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("Cash Transactions"));

        QCOMPARE(window->period(), ReportPeriod::today(Today));
        QCOMPARE(window->figure("opening"), QString("250.00"));
        QCOMPARE(window->figure("saleIncome"), QString("100.00"));
        QCOMPARE(window->figure("expenses"), QString("15.50"));
        // 250 + 100 − 15.50 = 334.50.
        QCOMPARE(window->figure("closing"), QString("334.50"));
        auto* from = window->findChildren<QDateEdit*>().first();
        // The first date edit, the start of a range, stays hidden until a range duration is
        // chosen.
        QVERIFY(!from->isVisible());

        QTRY_VERIFY(QApplication::focusWidget() == byText<QRadioButton>(window, "&Today"));
        // Alt+M picks this month; 23 February is still before it, so the opening and the sales
        // stay the same.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // A mnemonic clicks the button a moment later, as a click shows it pressed.
        QTRY_COMPARE(window->period(), ReportPeriod::thisMonth(Today));
        QCOMPARE(window->figure("opening"), QString("250.00"));
        QCOMPARE(window->figure("saleIncome"), QString("100.00"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(from->isVisible());
        QCOMPARE(window->period(), ReportPeriod::range(Today.addDays(-7), Today));
        // Alt+W shows the range of the last seven days; moving its start back to 13 February
        // brings in the earlier sale, 250 + 100 = 350.
        from->setDate(Today.addDays(-30));
        QCOMPARE(window->period(), ReportPeriod::range(Today.addDays(-30), Today));
        QCOMPARE(window->figure("saleIncome"), QString("350.00"));

        // The movements, readable at this size.
        window->findChild<QTabWidget*>()->setCurrentIndex(1);
        // The movements are read after their tab is shown, and the test waits until the reading
        // ends.
        QTRY_VERIFY(!window->readingMovements());
        ReportGrid* grid = window->movementGrid();
        QCOMPARE(grid->shownRowCount(), 3);
        // The first column numbers the rows; Tea is third, with the carried balance of 334.50.
        QCOMPARE(grid->rowTexts(2),
                 QStringList({"3", "15-Mar-2026", "Tea", "0.00", "15.50", "334.50"}));
        // The details column is at least as wide as "Sale 8" drawn in the grid's font.
        QVERIFY(grid->columnWidth(2) >= grid->fontMetrics().horizontalAdvance("Sale 8"));

        // The correction, typed and entered, is posted and shown.
        auto* correction = window->findChild<QLineEdit*>("correction");
        correction->setFocus();
        correction->selectAll();
        // The box keeps only the minus sign and digits, so the letters are dropped.
        QTest::keyClicks(correction, "abc-50");
        QCOMPARE(correction->text(), QString("-50"));
        QTest::keyClick(correction, Qt::Key_Return);
        QCOMPARE(ws.prompter().count(), 0);
        // After the correction is posted the box resets to 0 and the figures refresh: 334.50 − 50
        // = 284.50.
        QCOMPARE(correction->text(), QString("0"));
        QCOMPARE(window->figure("adjustment"), QString("-50.00"));
        QCOMPARE(window->figure("closing"), QString("284.50"));

        // A report opens in the report window over the same duration.
        window->findChild<QTabWidget*>()->setCurrentIndex(0);
        // The report covers the window's current range, 13 February to 15 March, with the Tea row
        // as its only expense.
        byText<QPushButton>(window, "Expences")->click();
        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->windowTitle(),
                 QString("Expences From Date : 13-Feb-2026   To Date : 15-Mar-2026"));
        QCOMPARE(report->rows().rowCount(), 1);
        QCOMPARE(report->rows().totalText(3), QString("15.50"));
    }
};

QTEST_MAIN(CashTransactionsWindowTest)
#include "tst_cashtransactionswindow.moc"
