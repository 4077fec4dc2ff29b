/*
 * Exercises the widget fillers and the key filter against a scratch shop. ListFiller loads a
 * query's rows into a combo box or a list, and GridFiller lays a query or a prepared grid into a
 * table. KeyFilterEdit decides which typed keys reach a line edit. Each database test builds its
 * own TestWorkstation, creates the shop and adds the two-row fill_items table, so every fill reads
 * the same data. The key tests install a filter on a bare QLineEdit, type through QTest and
 * compare the text that is left. Only tabMovesOn shows and activates a window, because a move of
 * focus is what it checks.
 */
#include "TestWorkstation.h"

#include "base/KeyFilters.h"
#include "data/GridContent.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ListFiller.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// These are the two rows every fill reads. B2's rate is stored as NULL, which tableWidget expects
// to show as 0.
void addItems(const Database& db) {
    db.run("create table fill_items (code text, name text, rate real)");
    db.run("insert into fill_items values (?, ?, ?)", {"A1", "Aspirin", 12.5});
    db.run("insert into fill_items values (?, ?, ?)", {"B2", "Bandage", QVariant()});
}

// The parameter names one code to leave out. A value such as "none" matches no row, so both rows
// come back in code order, A1 then B2.
const QString itemsSql = "select code, name from fill_items where code<>? order by code";

// Maps a data row's name to its KeyFilters function. Any unmatched name falls through to
// lettersOnly, the lettersOnly row included, so a misspelt name still runs but tests the letters
// filter.
KeyFilterEdit::Filter filterNamed(const QString& name) {
    if (name == "digitsOnly")
        return &KeyFilters::digitsOnly;
    if (name == "decimal")
        return &KeyFilters::decimal;
    if (name == "signedDecimal")
        return &KeyFilters::signedDecimal;
    if (name == "amountChars")
        return &KeyFilters::amountChars;
    return &KeyFilters::lettersOnly;
}

// Collects the texts in order, so a whole fill can be compared in one QCOMPARE.
QStringList itemsOf(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

QStringList itemsOf(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

class FillersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comboBox() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        QComboBox box;
        // The old items, with the second one current, show that a successful fill replaces them
        // and moves the choice back to index 0.
        box.addItems({"old 1", "old 2"});
        box.setCurrentIndex(1);

        // With these flags the list starts with a blank item of eight spaces. Each row shows its
        // code padded to eight characters and then its name, for example "A1" plus six spaces plus
        // "Aspirin".
        QVERIFY(ListFiller::fill(&box, ws.db(), itemsSql, {"none"}, true, true));
        QCOMPARE(itemsOf(box), (QStringList{"        ", "A1      Aspirin", "B2      Bandage"}));
        QCOMPARE(box.currentIndex(), 0);

        // A query that finds no row returns false and leaves the combo box as it was: three items
        // remain and index 2, chosen just before, stays current.
        box.setCurrentIndex(2);
        const QString noRow = "select code from fill_items where code=?";
        QVERIFY(!ListFiller::fill(&box, ws.db(), noRow, {"none"}, false, true));
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.currentIndex(), 2);
    }

    void listWidget() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        QListWidget list;
        list.addItems({"old 1", "old 2"});
        list.setCurrentRow(1);

        const QString noRow = "select code from fill_items where code=?";
        // The same no-row case on a list: the old items and row 1 survive.
        QVERIFY(!ListFiller::fill(&list, ws.db(), noRow, {"none"}, false, true));
        QCOMPARE(itemsOf(list), (QStringList{"old 1", "old 2"}));
        QCOMPARE(list.currentRow(), 1);

        // Leaving A1 out keeps only B2. With both flags false only the code shows, although the
        // query selects the name too, and the first row becomes current and selected.
        QVERIFY(ListFiller::fill(&list, ws.db(), itemsSql, {"A1"}, false, false));
        QCOMPARE(itemsOf(list), QStringList{"B2"});
        QCOMPARE(list.currentRow(), 0);
        QVERIFY(list.item(0)->isSelected());
    }

    // A column narrower than its heading takes the heading's width; a hidden one stays
    // hidden, a wide one keeps its width.
    void aColumnFitsItsHeading() {
        QTableWidget table;
        GridContent content;
        content.headings = {"S.NO", "Itemcode", "ItemName"};
        content.rows = {{"1", "C1", "PANADOL"}};
        // The widths are 0, 20 and 300. The zero hides S.NO; 20 is too narrow for "Itemcode", so
        // that column grows past its heading's width; 300 is kept as given.
        GridFiller::show(&table, content, {0, 20, 300});
        QVERIFY(table.isColumnHidden(0));
        // The width is measured with the heading item's own font, so the check matches the text as
        // the heading draws it.
        const QFont bold = table.horizontalHeaderItem(1)->font();
        QVERIFY(table.columnWidth(1) > QFontMetrics(bold).horizontalAdvance("Itemcode"));
        QCOMPARE(table.columnWidth(2), 300);
    }

    void tableWidget() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        QTableWidget table(7, 9); // a previous, larger result
        const QString sql =
            "select code as [Code:], rate from fill_items where code>=? order by code";

        // The fill must reset the 7 by 9 table to the query's shape: a numbering S.NO column in
        // front of the two selected columns, and one row per code from "A" up.
        GridFiller::fill(&table, ws.db(), sql, {"A"});
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.rowCount(), 2);
        // The bracketed alias becomes the heading without its brackets, and the unaliased column
        // keeps its own name.
        const QStringList headings{"S.NO", "Code:", "rate"};
        for (int column = 0; column < headings.size(); ++column) {
            const QTableWidgetItem* heading = table.horizontalHeaderItem(column);
            QVERIFY(heading);
            QCOMPARE(heading->text(), headings[column]);
            QVERIFY(heading->font().bold());
            // Every column, the numbering one included, comes out 100 wide whatever its text.
            QCOMPARE(table.columnWidth(column), 100);
        }
        QCOMPARE(table.item(0, 0)->text(), QString("1"));
        QCOMPARE(table.item(0, 2)->text(), QString("12.5"));
        QCOMPARE(table.item(1, 0)->text(), QString("2"));
        // B2's NULL rate shows as 0, and filled cells are read-only.
        QCOMPARE(table.item(1, 2)->text(), QString("0"));
        QVERIFY(!(table.item(1, 1)->flags() & Qt::ItemIsEditable));

        // Refilling shrinks the rows to the new result. With no rows at all, the headings still
        // come from the query.
        GridFiller::fill(&table, ws.db(), sql, {"B"});
        QCOMPARE(table.rowCount(), 1);
        QCOMPARE(table.item(0, 1)->text(), QString("B2"));
        GridFiller::fill(&table, ws.db(), sql, {"Z"});
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QString("Code:"));
    }

    // Each row names a filter, the keys typed one by one and the text the box keeps. For example,
    // decimal drops the letter and the minus but keeps the point.
    void typing_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        QTest::newRow("decimal") << "decimal"
                                 << "12a.5-"
                                 << "12.5";
        QTest::newRow("digits") << "digitsOnly"
                                << "1.2-3 4x"
                                << "1234";
        // The minus is kept while the slash and the plus are dropped, so "-1.5/+2" leaves "-1.52".
        QTest::newRow("signed decimal") << "signedDecimal"
                                        << "-1.5/+2"
                                        << "-1.52";
        // Slash and minus pass for amounts; letters and the comma do not.
        QTest::newRow("amount chars") << "amountChars"
                                      << "12/05-3a,b"
                                      << "12/05-3";
        // A space passes for letters; digits, the @ and the minus do not.
        QTest::newRow("letters") << "lettersOnly"
                                 << "Ab 1c@d-"
                                 << "Ab cd";
    }

    void typing() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, expected);

        QLineEdit edit;
        KeyFilterEdit::install(&edit, filterNamed(filter));
        // keyClicks sends each character as a key event through the installed filter, so a refused
        // character never reaches the text.
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), expected);
    }

    // Keys that move or edit are no characters and must not be taken for rejected ones.
    void editingKeysPass() {
        QLineEdit edit;
        KeyFilterEdit::install(&edit, &KeyFilters::digitsOnly);
        // Trace: after "1234", Left puts the cursor before the 4 and Backspace deletes the 3,
        // giving "124". Home then Delete removes the 1. End then 5 appends. Ctrl+A selects
        // everything, so the 9 replaces it.
        QTest::keyClicks(&edit, "1234");
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("124"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString("24"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, "5");
        QCOMPARE(edit.text(), QString("245"));
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, "9");
        QCOMPARE(edit.text(), QString("9"));
    }

    void tabMovesOn() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        KeyFilterEdit::install(first, &KeyFilters::digitsOnly);
        // The window is shown and made active first, since focus and the Tab key are checked on
        // it.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        // Tab must pass the digit filter and move focus to the next box, not be swallowed as a
        // non-digit.
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
    }

    void enterFollowsTheFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("passes");

        QTest::newRow("decimal takes Enter") << "decimal" << true;
        QTest::newRow("letters discard Enter") << "lettersOnly" << false;
    }

    void enterFollowsTheFilter() {
        QFETCH(QString, filter);
        QFETCH(bool, passes);

        QLineEdit edit;
        KeyFilterEdit::install(&edit, filterNamed(filter));
        // Counts returnPressed, which fires only when the key reaches the line edit.
        QSignalSpy returns(&edit, &QLineEdit::returnPressed);
        QTest::keyClick(&edit, Qt::Key_Return);
        // Both the main Return and the keypad Enter are sent, so a filter that lets Enter through
        // gives 2 and one that swallows it gives 0.
        QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(returns.count(), passes ? 2 : 0);
    }
};

QTEST_MAIN(FillersTest)
#include "tst_fillers.moc"
