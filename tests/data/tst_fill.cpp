/*
 * Checks three ways of filling screens from a query's rows: ListFill::entries gives list entries,
 * GridFill::content gives headings and serially numbered rows, and SumFirstColumn::of gives a
 * total with two decimals. Each test builds a TestWorkstation and creates its shop before adding
 * its own tables, so every query runs on the database that ws.db() hands out. Values always travel
 * as bound parameters. A failing statement must reach the caller as SqlError from each of the
 * three.
 */
#include "TestWorkstation.h"

#include "data/GridFill.h"
#include "data/ListFill.h"
#include "data/SqlError.h"
#include "data/SumFirstColumn.h"

#include <QTest>
#include <algorithm>

namespace {

// A small table of items: a code, a name, a rate and a quantity, NULLs and empty texts
// among them.
void addItems(const Database& db) {
    // Three rows cover the cases: a full row, a row with a NULL name and a NULL qty, and a row
    // with an empty name, a NULL rate and a qty of 0.
    db.run("create table fill_items (code text, name text, rate real, qty integer)");
    const QList<QVariantList> rows{
        {"A1", "Aspirin", 12.5, 10},
        {"B2", QVariant(), 3.0, QVariant()},
        {"C3", "", QVariant(), 0},
    };
    // Each row is bound by position to the four placeholders, so a QVariant() is stored as SQL
    // NULL and not as text.
    for (const QVariantList& row : rows)
        db.run("insert into fill_items values (?, ?, ?, ?)", row);
}

// Ordered by code so that the expected lists can rely on the order A1, B2, C3.
const QString allItems = "select code, name from fill_items order by code";
// Bound with a code that no row has, this gives an empty result that still names two columns.
const QString noItem = "select code, name from fill_items where code=?";

} // namespace

class FillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two flags give four cases. In the two-column form the second value follows the first
    // after six spaces ("A1" + six spaces + "Aspirin"), and a NULL or empty name leaves only the
    // code and the spaces. blankFirst puts an entry of eight spaces ahead of the rows.
    void listEntries_data() {
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<bool>("blankFirst");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first column") << false << false << QStringList{"A1", "B2", "C3"};
        QTest::newRow("blank first is eight spaces")
            << false << true << QStringList{"        ", "A1", "B2", "C3"};
        QTest::newRow("two columns six spaces apart, NULL as empty")
            << true << false << QStringList{"A1      Aspirin", "B2      ", "C3      "};
        QTest::newRow("both") << true << true
                              << QStringList{"        ", "A1      Aspirin", "B2      ", "C3      "};
    }

    void listEntries() {
        QFETCH(bool, twoColumns);
        QFETCH(bool, blankFirst);
        QFETCH(QStringList, expected);

        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // The empty value list binds nothing, because allItems has no placeholder.
        const auto entries = ListFill::entries(ws.db(), allItems, {}, twoColumns, blankFirst);
        QVERIFY(entries.has_value());
        QCOMPARE(*entries, expected);
    }

    // An empty result must not come back as a list holding only the blank entry: the
    // caller keeps its old entries then.
    void listOfNoRowIsNothing() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // Both blank settings are checked, because a lone blank entry would otherwise pass for a
        // list with content.
        for (bool blankFirst : {false, true})
            QVERIFY(!ListFill::entries(ws.db(), noItem, {"none"}, true, blankFirst).has_value());
    }

    void listShowsNumbersPlainly() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // Numbers come back as their plain text: 12.5 stays 12.5 and the real 3.0 reads 3. A NULL
        // reads as nothing, so C3's NULL rate leaves only the six spaces before its 0.
        const auto entries = ListFill::entries(
            ws.db(), "select rate, qty from fill_items order by code", {}, true, false);
        QVERIFY(entries.has_value());
        QCOMPARE(*entries, (QStringList{"12.5      10", "3      ", "      0"}));
    }

    void gridContent() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // Bracketed aliases give the headings with their spaces and colon kept. An S.NO column
        // numbered from 1 comes first. Both an empty text and a NULL show as "0", so B2 reads 0
        // for its name and its qty.
        const GridContent grid = GridFill::content(
            ws.db(),
            "select code, name as [Item Name:], rate as [Rate], qty from fill_items order by code");

        QCOMPARE(grid.headings, (QStringList{"S.NO", "code", "Item Name:", "Rate", "qty"}));
        QCOMPARE(grid.rows.size(), 3);
        QCOMPARE(grid.rows[0], (QStringList{"1", "A1", "Aspirin", "12.5", "10"}));
        QCOMPARE(grid.rows[1], (QStringList{"2", "B2", "0", "3", "0"})); // NULL name and qty
        QCOMPARE(grid.rows[2], (QStringList{"3", "C3", "0", "0", "0"})); // empty name, NULL rate
    }

    // Every column of a table, as the table has them: no column the engine keeps for itself.
    void gridOfEveryColumn() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // The expected headings are exactly S.NO and the four declared columns, so the star may
        // add no other column on either engine.
        const GridContent grid =
            GridFill::content(ws.db(), "select * from fill_items order by code");
        QCOMPARE(grid.headings, (QStringList{"S.NO", "code", "name", "rate", "qty"}));
        QCOMPARE(grid.rows.value(0), (QStringList{"1", "A1", "Aspirin", "12.5", "10"}));
    }

    void gridOfNoRowKeepsItsHeadings() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws.db());
        // Even with no row, the headings come from the statement's columns, and the alias keeps
        // its case as Code.
        const GridContent grid = GridFill::content(
            ws.db(), "select code as [Code], rate from fill_items where code=?", {"none"});
        QCOMPARE(grid.headings, (QStringList{"S.NO", "Code", "rate"}));
        QVERIFY(grid.rows.isEmpty());
    }

    // Totals are compared as text with two decimals, rounded half away from zero: 12.345 gives
    // 12.35 and -12.345 gives -12.35. The pairs 0.1+0.2 and 2.0+0.675 pin sums whose binary
    // doubles land just beside the decimal value, yet they must read 0.30 and 2.68. A NULL, an
    // empty text and "n/a" each count as 0, so 5+1.5 gives 6.50.
    void sum_data() {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no row") << QVariantList{} << "0.00";
        QTest::newRow("one NULL") << QVariantList{QVariant()} << "0.00";
        QTest::newRow("one empty text") << QVariantList{""} << "0.00";
        QTest::newRow("one row, half away from zero") << QVariantList{12.345} << "12.35";
        QTest::newRow("one negative half") << QVariantList{-12.345} << "-12.35";
        QTest::newRow("tenths that miss in binary") << QVariantList{0.1, 0.2} << "0.30";
        QTest::newRow("sum sitting on a half") << QVariantList{2.0, 0.675} << "2.68";
        // QVariantList(10, 0.1) holds ten copies of 0.1. Added as doubles they fall just short of
        // 1, yet the total must read 1.00.
        QTest::newRow("ten tenths") << QVariantList(10, 0.1) << "1.00";
        QTest::newRow("stored two-decimal texts") << QVariantList{"10.50", "2.25"} << "12.75";
        QTest::newRow("NULL and non-number count 0")
            << QVariantList{5, QVariant(), "n/a", 1.5} << "6.50";
        QTest::newRow("signs cancel") << QVariantList{100.1, -100.1} << "0.00";
    }

    void sum() {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, expected);

        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // A column of no kind on the data file keeps each value's own; a server's column has
        // one kind: texts where the amounts mix kinds.
        QString kind;
        // On a server one text among the amounts makes the whole column text; otherwise the column
        // is double precision. On the data file kind stays empty, so the column is declared with
        // no kind at all.
        if (TestWorkstation::onServer()) {
            const bool texts = std::any_of(amounts.begin(), amounts.end(), [](const QVariant& v) {
                return v.typeId() == QMetaType::QString;
            });
            kind = texts ? "text" : "double precision";
        }
        db.run(QString("create table fill_amounts (amount %1, other integer)").arg(kind));
        // Each row's other column holds 1000, so a total that reached past the first column would
        // be off by 1000 for each row.
        for (const QVariant& amount : amounts)
            db.run("insert into fill_amounts values (?, ?)", {amount, 1000});
        // Only the first column counts.
        QCOMPARE(SumFirstColumn::of(db, "select amount, other from fill_amounts"), expected);
    }

    // A quote in a value must reach the engine as data, not as part of the statement.
    void apostropheTravelsAsAValue() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("create table fill_parties (name text, balance real)");
        db.run("insert into fill_parties values (?, ?)", {"D'Souza", 250.5});
        // A second row named D is added. If the quote cut the value short, the query could match
        // this row instead, and the results would no longer show D'Souza alone.
        db.run("insert into fill_parties values (?, ?)", {"D", 1.0});
        const QVariantList name{"D'Souza"};

        const auto entries =
            ListFill::entries(db, "select name from fill_parties where name=?", name, false, false);
        QVERIFY(entries.has_value());
        QCOMPARE(*entries, QStringList{"D'Souza"});
        const GridContent grid =
            GridFill::content(db, "select name, balance from fill_parties where name=?", name);
        QCOMPARE(grid.rows, (QList<QStringList>{{"1", "D'Souza", "250.5"}}));
        // The grid shows 250.5, but the sum pads the same value to two places: 250.50.
        QCOMPARE(SumFirstColumn::of(db, "select balance from fill_parties where name=?", name),
                 QString("250.50"));
    }

    void errorsReachTheCaller() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // The table does not exist, so the statement fails. Each filler must throw SqlError and
        // not return the empty result that ListFill and GridFill otherwise give for no rows.
        const QString broken = "select nothing from no_such_table";
        QVERIFY_THROWS_EXCEPTION(SqlError, ListFill::entries(db, broken, {}, false, true));
        QVERIFY_THROWS_EXCEPTION(SqlError, GridFill::content(db, broken));
        QVERIFY_THROWS_EXCEPTION(SqlError, SumFirstColumn::of(db, broken));
    }
};

QTEST_GUILESS_MAIN(FillTest)
#include "tst_fill.moc"
