// The number issue window inside the main window at 1366x768, opened from the toolbar's
// "Doctor" and worked with keys as the shop keeper works it.
#include "GridFit.h"
#include "NumberIssueShop.h"
#include "RecordingPagePrinter.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "stock/windows/NumberIssueWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

using NumberIssueShop::Today;

namespace {

// Old-data mode is set after the main window opens but before "Doctor" is triggered, so the number
// issue window opens in that mode. The window is then found among the main window's children.
struct NumberIssueScreen {
    TestWorkstation ws;
    std::unique_ptr<MainWindow> main;
    NumberIssueWindow* window = nullptr;

    explicit NumberIssueScreen(bool oldData = false) {
        NumberIssueShop::open(ws);
        main = openShopScreen(ws);
        ws.session().setOldDataMode(oldData);
        main->toolAction("Doctor")->trigger();
        window = main->findChild<NumberIssueWindow*>();
        // The short wait gives the event loop time to handle what opening queued. When no window
        // is found, the test's QVERIFY reports it.
        if (window)
            QTest::qWait(50);
    }
};

// Collects one column's texts from top to bottom. Every cell must have an item, because item()
// gives null for an empty cell.
QStringList listed(QTableWidget* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, column)->text();
    return texts;
}

// Sends the key to whichever widget has focus, as a user's key press would go.
void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
}

} // namespace

class NumberIssueWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends QStandardPaths to test locations, so files written during the tests stay out
    // of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registered() { QVERIFY(WindowCatalog::all().find(WindowId::NumberIssue)); }

    // The first doctor chosen, his next free number in the locked box, today's numbers below.
    void opensFromTheToolbar() {
        NumberIssueScreen screen;
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Number Issue"));
        QCOMPARE(window->findChild<QLabel*>("dated")->text(), QString("Dated : May 10, 2024"));
        QComboBox* doctors = window->doctorList();
        QVERIFY(!doctors->isEditable());
        QCOMPARE(doctors->count(), 3);
        QCOMPARE(doctors->currentText(), QString("1  DR. AHMED"));
        QCOMPARE(doctors->itemText(2), QString("100  DR. HUNDRED"));
        QCOMPARE(window->doctorHeading()->text(), QString("1  DR. AHMED"));
        // The number box shows 3, the gap among 1, 2 and 4, and stays read-only until unlocked.
        QCOMPARE(window->numberBox()->text(), QString("3"));
        QVERIFY(window->numberBox()->isReadOnly());
        QCOMPARE(window->statusList()->currentText(), QString("Issue"));
        QCOMPARE(window->issueDate()->date(), Today);
        QCOMPARE(listed(window->numberGrid(), 1), QStringList({"1", "2", "4"}));
        QCOMPARE(window->sumLabel()->text(), QString("500.50"));
        // Three doctors and the empty row that adds one.
        QCOMPARE(window->doctorGrid()->rowCount(), 4);
        GridFit::verifyReadable(window->numberGrid());
        // QTRY_COMPARE waits, because focus may arrive after the window has opened.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(window->detailsBox()));
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // Enter moves along the boxes and "&Save" issues the number: the list grows and the next
    // free number comes into the box.
    void aNumberIsIssuedWithKeys() {
        NumberIssueScreen screen;
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        window->detailsBox()->setFocus();
        QTest::keyClicks(focused(), "imran");
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(window->statusList()));
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(window->amountBox()));
        // Typing "25a0" gives "250": the box drops the letter.
        QTest::keyClicks(focused(), "25a0");
        QCOMPARE(window->amountBox()->text(), QString("250"));
        // Left goes back to the status list and Right forward again, so the arrows move between
        // boxes like Enter.
        press(Qt::Key_Left);
        QCOMPARE(focused(), static_cast<QWidget*>(window->statusList()));
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget*>(button(window, "&Save")));
        press(Qt::Key_Return);
        // Column 3 holds the names. IMRAN, as number 3, falls between BILAL and DANISH because the
        // list runs in number order.
        QCOMPARE(listed(window->numberGrid(), 3),
                 QStringList({"ASLAM", "BILAL", "IMRAN", "DANISH"}));
        // 500.50 + 250 = 750.50. The box moves on to 5, and the details are cleared for the next
        // patient.
        QCOMPARE(window->sumLabel()->text(), QString("750.50"));
        QCOMPARE(window->numberBox()->text(), QString("5"));
        QVERIFY(window->detailsBox()->text().isEmpty());
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // A double-click unlocks the number; Enter shows its row, and saving "Empty" frees it.
    void aNumberIsLookedUpAndFreed() {
        NumberIssueScreen screen;
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        QLineEdit* number = window->numberBox();
        // The double-click unlocks the box, and selectAll makes the typed "2" replace the offered
        // 3.
        QTest::mouseDClick(number, Qt::LeftButton);
        QVERIFY(!number->isReadOnly());
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, "2");
        press(Qt::Key_Return);
        QCOMPARE(window->detailsBox()->text(), QString("BILAL"));
        QCOMPARE(window->amountBox()->text(), QString("200"));
        QCOMPARE(focused(), static_cast<QWidget*>(window->detailsBox()));
        // The status list's second entry is the one that frees the number.
        window->statusList()->setCurrentIndex(1);
        button(window, "&Save")->click();
        QCOMPARE(listed(window->numberGrid(), 1), QStringList({"1", "4"}));
        // After freeing, 2 is again the lowest gap, so the box offers it.
        QCOMPARE(number->text(), QString("2"));
    }

    // The criteria tab lists today, a chosen day or a period; the list prints as it stands.
    void theCriteriaChooseTheDays() {
        NumberIssueScreen screen;
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        RecordingPagePrinter printer;
        window->setPagePrinter(&printer);
        // The day before holds only ZAFAR as 1, so 2 is offered.
        window->issueDate()->setDate(Today.addDays(-1));
        QCOMPARE(listed(window->numberGrid(), 3), QStringList({"ZAFAR"}));
        QCOMPARE(window->numberBox()->text(), QString("2"));

        // The criteria tab lists by its own choice, which starts at today (1, 2, 4), whatever the
        // issue date is.
        window->tabs()->setCurrentIndex(NumberIssueWindow::CriteriaTab);
        QCOMPARE(listed(window->numberGrid(), 1), QStringList({"1", "2", "4"}));
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            if (option->text() == "From Date to Date")
                option->click();
        window->findChild<QDateEdit*>("criteriaFrom")->setDate(Today.addDays(-1));
        window->findChild<QDateEdit*>("criteriaTo")->setDate(Today.addDays(1));
        QCOMPARE(
            listed(window->numberGrid(), 0),
            QStringList({"09-05-2024", "10-05-2024", "10-05-2024", "10-05-2024", "11-05-2024"}));
        // The three-day period gives five rows and a sum of 650.50, and the print carries the
        // period heading.
        QCOMPARE(window->sumLabel()->text(), QString("650.50"));
        button(window, "&Print")->click();
        QCOMPARE(printer.pages.size(), 1);
        QCOMPARE(printer.pages[0].lines[3].text,
                 QString("FROM DATED :  09 - 05 - 2024 TO   :  11 - 05 - 2024 "));

        // Choosing another doctor lists his numbers.
        window->doctorList()->setCurrentIndex(2);
        QCOMPARE(listed(window->numberGrid(), 3), QStringList({"HUNDRED ONE"}));
    }

    // A name typed into the grid's last row adds a doctor to the list; Delete removes one
    // after the question.
    void doctorsAreKeptInTheGrid() {
        NumberIssueScreen screen;
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        QTableWidget* grid = window->doctorGrid();
        grid->setFocus();
        // Row 3 is the empty row below the three doctors, and F2 opens its editor.
        grid->setCurrentCell(3, NumberIssueWindow::NameColumn);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(focused(), "Dr. Saima");
        press(Qt::Key_Return);
        // QTRY_COMPARE waits until the committed name reaches the doctor list.
        QTRY_COMPARE(window->doctorList()->count(), 4);
        QCOMPARE(window->doctorList()->itemText(3), QString("101  DR. SAIMA"));
        // The grid now has five rows: four doctors plus a fresh empty row.
        QCOMPARE(grid->rowCount(), 5);

        screen.ws.prompter().queueAnswer(Prompter::Answer::Yes);
        grid->setFocus();
        grid->setCurrentCell(0, NumberIssueWindow::NameColumn);
        // After the queued Yes, doctor 1 goes with his numbers. The list selects the next doctor,
        // and his numbers fill the grid.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(screen.ws.prompter().last().title, QString("Deleted"));
        QCOMPARE(window->doctorList()->count(), 3);
        QCOMPARE(window->doctorList()->currentText(), QString("2  DR. BANO"));
        QCOMPARE(listed(window->numberGrid(), 1), QStringList({"3"}));
    }

    void oldDataKeepsTheGridAndRefusesTheSave() {
        NumberIssueScreen screen(true);
        NumberIssueWindow* window = screen.window;
        QVERIFY(window);
        // In old-data mode the grid has no empty adding row, so it has 3 rows, and it cannot be
        // edited.
        QCOMPARE(window->doctorGrid()->rowCount(), 3);
        QCOMPARE(window->doctorGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        window->detailsBox()->setText("ALI");
        // The save is refused with "Sorry", and the day's list stays as it was.
        button(window, "&Save")->click();
        QCOMPARE(screen.ws.prompter().last().title, QString("Sorry"));
        QCOMPARE(listed(window->numberGrid(), 1), QStringList({"1", "2", "4"}));
    }
};

// The window tests need a full widget application, which QTEST_MAIN creates.
QTEST_MAIN(NumberIssueWindowTest)
#include "tst_numberissuewindow.moc"
