// The balance sheet's tab: rows edited in the grids reach the sheet, and the totals follow.
#include "TestWorkstation.h"

#include "accounts/windows/BalanceSheetPage.h"
#include "data/Database.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Side = BalanceSheet::Side;

QStringList rowOf(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Types into a cell as the shop keeper does: the editor opened, the text typed, Enter.
void typeInto(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : grid->findChildren<QLineEdit*>())
        if (open->isVisible())
            editor = open;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

class BalanceSheetPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsEditedInTheGrids() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into assets (Code, Detail, Amount) values ('CAR', 'Delivery van', 3000)");
        db.run("insert into Liab (Code, Detail, Amount) values ('1', 'SUPPLIER (To pay)', 700)");
        BalanceSheetPage page(ws.session());
        page.resize(1200, 600);
        page.show();
        QTableWidget* assets = page.grid(Side::Assets);
        QCOMPARE(assets->rowCount(), 2);
        QCOMPARE(rowOf(assets, 0), QStringList({"CAR", "Delivery van", "3000.00"}));
        QCOMPARE(page.totalLines().size(), 3);
        QVERIFY(page.totalLines()[2].contains("2300"));

        // A row typed into the empty last row is added once it has a detail.
        typeInto(assets, 1, 1, "Shop fittings");
        QTRY_COMPARE(assets->rowCount(), 3);
        QCOMPARE(rowOf(assets, 1), QStringList({"", "Shop fittings", "0.00"}));
        typeInto(assets, 1, 2, "500");
        QTRY_COMPARE(db.value("select Amount from assets where Detail='Shop fittings'").toDouble(),
                     500.0);
        QTRY_VERIFY(page.totalLines()[0].contains("3500"));

        // A changed amount changes its row; a refused one is said and changes nothing.
        const int van = 0; // by detail, before "Shop fittings"
        typeInto(assets, van, 2, "2500");
        QTRY_COMPARE(db.value("select Amount from assets where Code='CAR'").toDouble(), 2500.0);
        QTRY_COMPARE(rowOf(assets, van)[2], QString("2500.00"));
        typeInto(assets, van, 2, "abc");
        QTRY_COMPARE(ws.prompter().count(), 1);
        QCOMPARE(db.value("select Amount from assets where Code='CAR'").toDouble(), 2500.0);

        // Delete removes the current row.
        QTRY_COMPARE(assets->rowCount(), 3);
        assets->setFocus();
        assets->setCurrentCell(van, 0);
        QTest::keyClick(assets, Qt::Key_Delete);
        QCOMPARE(db.value("select count(*) from assets where Code='CAR'").toLongLong(), 0);
        QCOMPARE(assets->rowCount(), 2);
    }

    void closedDataIsOnlyShown() {
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("insert into assets (Code, Detail, Amount) values ('CAR', 'Van', 3000)");
        ws.session().setOldDataMode(true);
        BalanceSheetPage page(ws.session());
        QTableWidget* assets = page.grid(Side::Assets);
        QCOMPARE(assets->rowCount(), 1);
        QCOMPARE(assets->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(assets->item(0, 1)->flags() & Qt::ItemIsEditable));
    }
};

QTEST_MAIN(BalanceSheetPageTest)
#include "tst_balancesheetpage.moc"
