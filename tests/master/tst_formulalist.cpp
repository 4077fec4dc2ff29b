/*
 * Tests FormulaList, which saves, looks up, lists and deletes formula codes with their
 * descriptions and lists stock items with their form. It also tests FormulaListWindow, which
 * drives FormulaList with keys and the mouse. Tests insert Formula and stock rows directly, call
 * FormulaList on the session, and read the Formula table back in a fixed order. Each save returns
 * a SaveResult: added, updated, ambiguous, skipped, refused or failed. The prompt counts show
 * which of these outcomes are reported to the user: only refusals and failing statements prompt.
 */
#include "TestWorkstation.h"
#include "WidgetLookup.h"

#include "master/FormulaList.h"
#include "master/windows/FormulaListWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

using Save = FormulaList::SaveResult;

// Inserts straight into Formula, so fixtures can hold two rows with the same code.
void addFormula(TestWorkstation& ws, long long num, const QString& text) {
    ws.db().run("insert into Formula (NUM, Formula) values (?, ?)", {num, text});
}

void addItem(TestWorkstation& ws, const QString& code, const QString& name, long long form) {
    ws.db().run("insert into stock (Itemcode, itemname, form) values (?, ?, ?)",
                {code, name, form});
}

// Collects one column across all grid rows. QStringList::value gives an empty string for a short
// row instead of failing.
QStringList column(const GridContent& grid, int index) {
    QStringList texts;
    for (const QStringList& row : grid.rows)
        texts << row.value(index);
    return texts;
}

// Formats each row as "NUM=Formula", ordered by number and then text, so the two code-3 rows
// always compare in the same order.
QStringList stored(TestWorkstation& ws) {
    QStringList rows;
    QSqlQuery query = ws.db().run("select NUM, Formula from Formula order by NUM, Formula");
    while (query.next())
        rows << query.value(0).toString() + "=" + query.value(1).toString();
    return rows;
}

} // namespace

class FormulaListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void save_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Save>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("prompts");
        // The fixture every data row starts from; rows that must not change the table expect this
        // list back.
        const QStringList before{"3=Amoxicillin", "3=Amoxycillin", "5=Paracetamol"};
        // A code held by exactly one row is replaced in place, with the description trimmed of its
        // spaces.
        QTest::newRow("existing code replaces")
            << "5"
            << "  Paracetamol 500mg " << Save::Updated
            << QStringList{"3=Amoxicillin", "3=Amoxycillin", "5=Paracetamol 500mg"} << 0;
        // "007" is parsed as the number 7, so it is stored without its leading zeros.
        QTest::newRow("new code adds")
            << "007"
            << "Ibuprofen" << Save::Added << before + QStringList{"7=Ibuprofen"} << 0;
        QTest::newRow("apostrophe")
            << "8"
            << "Children's syrup" << Save::Added << before + QStringList{"8=Children's syrup"} << 0;
        // Two rows already share code 3. Save neither updates nor adds; it reports Ambiguous and
        // shows no prompt.
        QTest::newRow("code held twice") << "3"
                                         << "Anything" << Save::Ambiguous << before << 0;
        // A blank code or a blank description is skipped silently and writes nothing.
        QTest::newRow("blank code") << " "
                                    << "Ibuprofen" << Save::Skipped << before << 0;
        QTest::newRow("blank description") << "9"
                                           << "   " << Save::Skipped << before << 0;
        // A code with a letter, one too large for a number, and one of ten digits are each refused
        // with one prompt. 999999999, the largest nine-digit code, is still added.
        QTest::newRow("code not a number") << "1a"
                                           << "Ibuprofen" << Save::Refused << before << 1;
        QTest::newRow("code too long") << "99999999999999999999"
                                       << "Ibuprofen" << Save::Refused << before << 1;
        QTest::newRow("code past nine digits") << "1000000000"
                                               << "Ibuprofen" << Save::Refused << before << 1;
        QTest::newRow("largest code")
            << "999999999"
            << "Ibuprofen" << Save::Added << before + QStringList{"999999999=Ibuprofen"} << 0;
    }
    void save() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(Save, result);
        QFETCH(QStringList, after);
        QFETCH(int, prompts);
        TestWorkstation ws;
        ws.createShop();
        addFormula(ws, 3, "Amoxicillin");
        addFormula(ws, 3, "Amoxycillin");
        addFormula(ws, 5, "Paracetamol");

        QCOMPARE(FormulaList(ws.session()).save(code, description), result);
        QCOMPARE(stored(ws), after);
        QCOMPARE(ws.prompter().count(), prompts);
        if (prompts > 0)
            QCOMPARE(ws.prompter().last().text,
                     QString("The formula code must be a whole number from 0 to 999999999."));
    }

    // nextCode is one past the highest stored code. It is 1 on an empty table and 13 once 12 and 4
    // are stored, so it depends neither on the row count nor on the order rows were inserted.
    void clearProposesTheNextCode() {
        TestWorkstation ws;
        ws.createShop();
        const FormulaList list(ws.session());
        QCOMPARE(list.nextCode(), std::optional<long long>(1));
        addFormula(ws, 12, "Cetirizine");
        addFormula(ws, 4, "Loratadine");
        QCOMPARE(list.nextCode(), std::optional<long long>(13));
    }

    // accepted is false only when the code is not a number. A description is returned only when
    // exactly one row holds the code.
    void enterInTheCodeReadsItsDescription_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("description"); // empty: none found
        QTest::newRow("one row") << "5" << true << "Paracetamol";
        // "05" parses to 5 and finds the Paracetamol row.
        QTest::newRow("leading zeros") << "05" << true << "Paracetamol";
        QTest::newRow("no row") << "6" << true << "";
        // Code 3 is held twice, so the code is accepted but no description is returned.
        QTest::newRow("two rows") << "3" << true << "";
        QTest::newRow("blank") << "" << true << "";
        QTest::newRow("not a number") << "5x" << false << "";
    }
    void enterInTheCodeReadsItsDescription() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QFETCH(QString, description);
        TestWorkstation ws;
        ws.createShop();
        addFormula(ws, 3, "Amoxicillin");
        addFormula(ws, 3, "Amoxycillin");
        // Stored with padding; the lookup must return it trimmed as "Paracetamol".
        addFormula(ws, 5, "  Paracetamol ");

        const FormulaList::Lookup found = FormulaList(ws.session()).lookUp(code);
        QCOMPARE(found.accepted, accepted);
        QCOMPARE(found.description.value_or(QString()), description);
        QCOMPARE(found.description.has_value(), !description.isEmpty());
        // Only the rejected code shows a prompt.
        QCOMPARE(ws.prompter().count(), accepted ? 0 : 1);
    }

    void gridsInOrderAndBySearch() {
        TestWorkstation ws;
        ws.createShop();
        addFormula(ws, 2, "Paracetamol");
        addFormula(ws, 1, "Para-aminosalicylic acid");
        addFormula(ws, 3, "Hyoscine para");
        addFormula(ws, 4, "Amoxicillin");
        const FormulaList list(ws.session());

        const GridContent byNumber = list.formulas(FormulaList::Order::Number);
        QCOMPARE(byNumber.headings, (QStringList{"S.NO", "NUM", "Formula"}));
        // Column 0 is a serial counting 1 upward in display order; column 1 is the stored NUM.
        QCOMPARE(column(byNumber, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(byNumber, 1), (QStringList{"1", "2", "3", "4"}));
        // By name the descriptions sort as Amoxicillin (4), Hyoscine para (3), Para-aminosalicylic
        // acid (1), Paracetamol (2).
        QCOMPARE(column(list.formulas(FormulaList::Order::Name), 1),
                 (QStringList{"4", "3", "1", "2"}));

        // Descriptions that begin with the text, whatever its case.
        QCOMPARE(column(list.formulasStartingWith("para"), 2),
                 (QStringList{"Para-aminosalicylic acid", "Paracetamol"}));
        // "Hyoscine para" holds "para" but does not start with it, so it is left out. No match
        // gives an empty grid, and empty text lists every formula.
        QCOMPARE(list.formulasStartingWith("Z").rows.size(), 0);
        QCOMPARE(list.formulasStartingWith("").rows.size(), 4);
    }

    void deletingAFormulaLeavesItsItems() {
        TestWorkstation ws;
        ws.createShop();
        addFormula(ws, 5, "Paracetamol");
        addFormula(ws, 6, "Ibuprofen");
        addItem(ws, "101", "Panadol", 5);
        addItem(ws, "102", "Calpol", 5);
        addItem(ws, "103", "Brufen", 6);
        const FormulaList list(ws.session());

        // Answering No leaves both rows. The question asks Yes/No with No preselected.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!list.remove("5"));
        QCOMPARE(stored(ws).size(), 2);
        QCOMPARE(ws.prompter().last().text, QString("Are you sure to delete the formula"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Question);
        QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);

        // With no answer queued, the second remove goes through.
        QVERIFY(list.remove("5"));
        QCOMPARE(stored(ws), QStringList{"6=Ibuprofen"});
        // Stock rows keep their form value after the formula is deleted: Calpol and Panadol still
        // show 5. items("") lists every item, ordered by item name.
        const GridContent items = list.items("");
        QCOMPARE(items.headings, (QStringList{"S.NO", "Itemcode", "ItemName", "Form"}));
        QCOMPARE(column(items, 2), (QStringList{"Brufen", "Calpol", "Panadol"}));
        QCOMPARE(column(items, 3), (QStringList{"6", "5", "5"}));
        // The item filter "CAL" finds Calpol.
        QCOMPARE(column(list.items("CAL"), 1), QStringList{"102"});

        ws.prompter().clear();
        // A blank code is dropped without any message; "6;" is refused with one prompt. Neither
        // reaches the delete question, so nothing is removed.
        QVERIFY(!list.remove(""));
        QVERIFY(!list.remove("6;"));
        QCOMPARE(ws.prompter().count(), 1); // only the refused code, no question
        QCOMPARE(stored(ws), QStringList{"6=Ibuprofen"});
    }

    void failingStatementIsReported() {
        TestWorkstation ws;
        ws.createShop();
        // With the table gone, each statement fails. Each call then shows its own Error prompt
        // naming the table and returns an empty or failed result.
        ws.db().run("drop table Formula");
        const FormulaList list(ws.session());

        QCOMPARE(list.formulas(FormulaList::Order::Name).rows.size(), 0);
        QCOMPARE(ws.prompter().last().title, QString("Error"));
        QVERIFY(ws.prompter().last().text.contains("Formula"));
        QCOMPARE(list.save("1", "Ibuprofen"), Save::Failed);
        QCOMPARE(list.nextCode(), std::nullopt);
        // Three prompts, one each for formulas, save and nextCode, and no transaction is left open
        // after the failed save.
        QCOMPARE(ws.prompter().count(), 3);
        QVERIFY(!ws.db().inTransaction());
    }

    // A shop's thousands of items are listed a page at a time: the grid opens with one page
    // and reads the next as it is scrolled to its end, the serials running on.
    void theItemGridReadsAPageAtATime() {
        TestWorkstation ws;
        ws.createShop();
        // Inserts 450 items coded C1 to C450. Their names are zero-padded to three digits ("ITEM
        // 001" to "ITEM 450"), so the name order matches the code number.
        ws.db().run("with recursive n(i) as (select 1 union all select i+1 from n where i<450) "
                    "insert into stock (Itemcode, itemname, Form) "
                    "select 'C' || i, 'ITEM ' || right('000' || i, 3), 0 from n");
        FormulaListWindow window(ws.session());
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* items = window.findChild<QTableWidget*>("itemGrid");
        // The window opens with exactly one page of items.
        QCOMPARE(items->rowCount(), FormulaList::ItemPageRows);

        // Each scroll to the bottom reads another page; three scrolls must bring in all 450 rows.
        for (int page = 0; page < 3; ++page) {
            QApplication::processEvents(); // the scroll bar takes the new rows' height
            items->verticalScrollBar()->setValue(items->verticalScrollBar()->maximum());
        }

        QCOMPARE(items->rowCount(), 450);
        // The first row, the last row and two adjacent middle rows keep serial row + 1 and name
        // order, so serials run on across pages instead of restarting.
        for (const int row : {0, 199, 200, 449}) {
            QCOMPARE(items->item(row, 0)->text(), QString::number(row + 1));
            QCOMPARE(items->item(row, 2)->text(),
                     "ITEM " + QString::number(row + 1).rightJustified(3, '0'));
        }
    }

    void windowAddsAFormulaWithKeys() {
        TestWorkstation ws;
        ws.createShop();
        addFormula(ws, 7, "Ibuprofen");
        addFormula(ws, 2, "Amoxicillin");
        addItem(ws, "201", "Brufen", 7);
        FormulaListWindow window(ws.session());
        QCOMPARE(window.windowTitle(), QString("Formula Setting"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto* code = window.findChild<QLineEdit*>("codeBox");
        auto* description = window.findChild<QLineEdit*>("descriptionBox");
        auto* grid = window.findChild<QTableWidget*>("formulaGrid");
        auto* items = window.findChild<QTableWidget*>("itemGrid");
        // The grid still lists by description at first: Amoxicillin (code 2) comes before
        // Ibuprofen (code 7).
        QVERIFY(window.findChild<QRadioButton*>()->isChecked()); // "Number"
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 2)->text(), QString("Amoxicillin")); // by description
        // The serial column is hidden and the code and description columns have fixed widths.
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->columnWidth(1), 67);
        QCOMPARE(grid->columnWidth(2), 333);
        QCOMPARE(items->rowCount(), 1);
        QCOMPARE(items->item(0, 3)->text(), QString("7"));

        code->setFocus();
        QTest::keyClicks(code, "x7"); // digits only
        QCOMPARE(code->text(), QString("7"));
        // Return in the code box looks up its single row, fills the description and moves focus
        // on.
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(description->text(), QString("Ibuprofen"));
        QCOMPARE(QApplication::focusWidget(), description);

        // Clear proposes the next code, 8, which is one past 7, empties the description and puts
        // focus in the code box.
        QTest::mouseClick(button(window, "Clear"), Qt::LeftButton);
        QCOMPARE(code->text(), QString("8"));
        QVERIFY(description->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), code);
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), description);
        QTest::keyClicks(description, "Cetirizine");
        QTest::keyClick(description, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), button(window, "&Save"));
        // Saving adds code 8, re-reads the grid and moves focus to Clear.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(stored(ws), (QStringList{"2=Amoxicillin", "7=Ibuprofen", "8=Cetirizine"}));
        QCOMPARE(QApplication::focusWidget(), button(window, "Clear"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(1, 2)->text(), QString("Cetirizine"));

        // Clicking the first radio button re-reads the grid by number, so code 2 comes first and
        // code 8 last.
        QTest::mouseClick(window.findChildren<QRadioButton*>().at(0), Qt::LeftButton);
        QCOMPARE(grid->item(0, 1)->text(), QString("2"));
        QCOMPARE(grid->item(2, 1)->text(), QString("8"));

        auto* search = window.findChild<QLineEdit*>("searchBox");
        // The search box narrows the grid to descriptions starting with the text; only Ibuprofen
        // starts with "ib".
        QTest::keyClicks(search, "ib");
        QCOMPARE(grid->rowCount(), 1);
        // Clicking a grid row loads its code and description into the boxes.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 2)).center());
        QCOMPARE(code->text(), QString("7"));
        QCOMPARE(description->text(), QString("Ibuprofen"));

        // Delete removes code 7. The grid, re-read with "ib" still in the search box, is empty,
        // and Brufen keeps form 7.
        QTest::mouseClick(button(window, "&Delete"), Qt::LeftButton);
        QCOMPARE(stored(ws), (QStringList{"2=Amoxicillin", "8=Cetirizine"}));
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(items->item(0, 3)->text(), QString("7"));

        // The item filter "z" matches no stock name.
        QTest::keyClicks(window.findChild<QLineEdit*>("itemBox"), "z");
        QCOMPARE(items->rowCount(), 0);
    }
};

QTEST_MAIN(FormulaListTest)
#include "tst_formulalist.moc"
