/*
 * Drives a shown AdditionCardWindow with real key and mouse events, checking focus order, the
 * codes proposed for new entries, grid contents, and what reaches the database and the prompter.
 * Widgets are found by object name with findChild, and buttons by caption with button(). Each test
 * waits for the window to become active before typing, because focus checks and key events need an
 * active window.
 */
#include "TestWorkstation.h"
#include "WidgetLookup.h"

#include "master/windows/AdditionCardWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Return after the text is what moves focus on to the next field in these tests.
void typeInto(QWidget* box, const QString& text) {
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Collects the text of every column in one grid row, for comparing a whole row at once.
QStringList rowOf(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << grid->item(row, column)->text();
    return texts;
}

// Returns -1 when no row's first column holds the code.
int rowWithCode(const QTableWidget* grid, const QString& code) {
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == code)
            return row;
    return -1;
}

// Aims at the middle of the name column, since column 0 holds the code.
void doubleClickRow(QTableWidget* grid, int row) {
    const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
    // As the system sends a double click: press, release, double click, release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class AdditionCardWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The proposed codes are one past the highest stored code: company 4 gives 5, party 9 gives
    // 10, and no areas gives 1. With no areas stored, the customer area list shows only General.
    // Typing into the search box refilters the grid without Return: "A" keeps the two names
    // starting with A in name order, and choosing serial order puts code 4 first.
    void opensOnTheCompanyTabWithNextCodes() {
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("insert into company (Sno,Name) values(4,'Abbott')");
        ws.db().run("insert into Topay (Accno,Name,Amt) values(9,'Ali',0)");
        AdditionCardWindow window(ws.session());
        QCOMPARE(window.windowTitle(), QString("Addition Card"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit*>("companyCode"));
        auto* tabs = window.findChild<QTabWidget*>("tabs");
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"&1--Company", "&2--Party", "&3--Area", "&4--Customer"}));
        QCOMPARE(window.findChild<QLineEdit*>("companyCode")->text(), QString("5"));
        QCOMPARE(window.findChild<QLineEdit*>("partyCode")->text(), QString("10"));
        QCOMPARE(window.findChild<QLineEdit*>("areaCode")->text(), QString("1"));
        QCOMPARE(window.findChild<QComboBox*>("customerArea")->currentText(),
                 QString("0     General"));
        auto* grid = window.findChild<QTableWidget*>("companyGrid");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rowOf(grid, 0), (QStringList{"4", "Abbott"}));
        QCOMPARE(grid->columnWidth(1), 247); // 3700 twips

        ws.db().run("insert into company (Sno,Name) values(2,'Zeta')");
        ws.db().run("insert into company (Sno,Name) values(7,'Aamir Labs')");
        QTest::keyClicks(window.findChild<QLineEdit*>("companySearch"), "A");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(rowOf(grid, 0), (QStringList{"7", "Aamir Labs"}));
        QTest::mouseClick(window.findChild<QRadioButton*>("companyOrderBySerial"), Qt::LeftButton);
        QCOMPARE(rowOf(grid, 0), (QStringList{"4", "Abbott"}));
        QCOMPARE(ws.prompter().count(), 0);
    }

    // Once areas exist, the area list starts on the first stored area, and General is not offered.
    // Return walks focus from code to name, address, area and Save / Add. Down changes the area,
    // but typed letters and digits do not. After saving, focus goes to Clear, which proposes the
    // next code (16), empties the fields, resets the area and returns focus to the code box.
    void customerEnteredWithKeys() {
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("insert into Terr (Sno,Area) values(1,'North')");
        ws.db().run("insert into Terr (Sno,Area) values(2,'South')");
        AdditionCardWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* tabs = window.findChild<QTabWidget*>("tabs");
        tabs->setCurrentIndex(3);
        auto* page = tabs->currentWidget();
        auto* code = page->findChild<QLineEdit*>("customerCode");
        auto* name = page->findChild<QLineEdit*>("customerName");
        auto* address = page->findChild<QLineEdit*>("customerAddress");
        auto* area = page->findChild<QComboBox*>("customerArea");
        auto* grid = page->findChild<QTableWidget*>("customerGrid");
        QCOMPARE(area->currentText(), QString("1      North"));

        code->setFocus();
        typeInto(code, "15");
        QCOMPARE(QApplication::focusWidget(), name);
        typeInto(name, "O'Brien Store");
        QCOMPARE(QApplication::focusWidget(), address);
        typeInto(address, "Street 4");
        QCOMPARE(QApplication::focusWidget(), area);
        QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(area->currentText(), QString("2      South"));
        // "1" would pick North by the list's own search: typed keys must change nothing.
        QTest::keyClicks(area, "1nN");
        QCOMPARE(area->currentText(), QString("2      South"));
        QTest::keyClick(area, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), button(page, "Save / Add"));
        QCOMPARE(ws.prompter().count(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Recode Saved"));
        QCOMPARE(ws.prompter().last().title, QString("Save"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rowOf(grid, 0), (QStringList{"15", "O'Brien Store", "Street 4", "2"}));
        QCOMPARE(ws.db().value("select City from customer where accno=15").toString(),
                 QString("South"));
        QCOMPARE(QApplication::focusWidget(), button(page, "Clear"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(code->text(), QString("16"));
        QVERIFY(name->text().isEmpty());
        QCOMPARE(area->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), code);

        // Double-clicking a grid row loads that customer back into the entry fields.
        doubleClickRow(grid, 0);
        QCOMPARE(code->text(), QString("15"));
        QCOMPARE(name->text(), QString("O'Brien Store"));
        QCOMPARE(address->text(), QString("Street 4"));
        QCOMPARE(area->currentText(), QString("2      South"));

        // Moving into the name selects it whole, ready to be typed over.
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_COMPARE(name->selectedText(), QString("O'Brien Store"));

        // Choosing the area search empties the search text.
        auto* search = page->findChild<QLineEdit*>("customerSearch");
        // No customer name starts with Q, so the grid empties.
        QTest::keyClicks(search, "Q");
        QCOMPARE(grid->rowCount(), 0);
        QTest::mouseClick(page->findChild<QRadioButton*>("customerSearchByArea"), Qt::LeftButton);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(grid->rowCount(), 1);
    }

    // The code box keeps digits only, so "x3y" becomes 3. Saving an area adds it to the customer
    // tab's area list at once, and Clear then proposes code 4. Deleting the only area empties the
    // grid and leaves only General in the customer area list.
    void areaSavedWithKeysReachesTheCustomerTab() {
        TestWorkstation ws;
        ws.createShop();
        AdditionCardWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* tabs = window.findChild<QTabWidget*>("tabs");
        tabs->setCurrentIndex(2);
        auto* page = tabs->currentWidget();
        auto* code = page->findChild<QLineEdit*>("areaCode");
        auto* name = page->findChild<QLineEdit*>("areaName");
        auto* grid = page->findChild<QTableWidget*>("areaGrid");

        code->setFocus();
        code->selectAll();
        typeInto(code, "x3y"); // digits only
        QCOMPARE(code->text(), QString("3"));
        QCOMPARE(QApplication::focusWidget(), name);
        typeInto(name, "Gulshan");
        QCOMPARE(QApplication::focusWidget(), button(page, "Add / Save"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ws.prompter().last().text, QString("Record Added"));
        QCOMPARE(rowOf(grid, rowWithCode(grid, "3")), (QStringList{"3", "Gulshan"}));
        QCOMPARE(window.findChild<QComboBox*>("customerArea")->currentText(),
                 QString("3      Gulshan"));

        // After a save, focus sits on Clear, so this Return clears the fields.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // "Clear"
        QCOMPARE(code->text(), QString("4"));
        QVERIFY(name->text().isEmpty());
        doubleClickRow(grid, 0);
        QCOMPARE(code->text(), QString("3"));
        QCOMPARE(name->text(), QString("Gulshan"));

        // Deleting the only area leaves nothing stale to pick.
        QTest::mouseClick(button(page, "Delete"), Qt::LeftButton);
        QCOMPARE(ws.prompter().last().text, QString("Record Deleted"));
        QCOMPARE(grid->rowCount(), 0);
        auto* area = window.findChild<QComboBox*>("customerArea");
        QCOMPARE(area->count(), 1);
        QCOMPARE(area->currentText(), QString("0     General"));
    }
};

QTEST_MAIN(AdditionCardWindowTest)
#include "tst_additioncardwindow.moc"
