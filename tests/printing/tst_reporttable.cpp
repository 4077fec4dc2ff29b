// A report's rows kept compact: every value comes back as it was read, whatever its kind, and
// a copy shares the cells until one of them is changed.
#include "printing/ReportResult.h"
#include "printing/ReportTable.h"

#include <QDate>
#include <QTest>

// Checks that `ReportTable` keeps each value's kind and nullness, answers invalid outside its
// bounds, and gives copies their own cells once changed.
class ReportTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesComeBackAsRead() {
        // This null QString must stay apart from the invalid `QVariant()` in column 5. Column 5
        // also mixes bytes and a bool, so one column can hold several kinds.
        const QVariant nullText = QVariant(QMetaType::fromType<QString>());
        const QList<QVariantList> read{
            {QString("ASPIRIN"), 12, qlonglong(1LL << 40), 1234567.5, nullText, QVariant()},
            {QString("PANADOL"), -3, qlonglong(-7), 0.1, QDate(2026, 3, 1), QByteArray("b")},
            {QString("ASPIRIN"), 0, qlonglong(0), -0.0, QString(""), QVariant(true)},
        };
        ReportData data;
        data.columns = {"Name", "Qty", "Big", "Amount", "Dat", "Other"};
        data.rows = read;
        const ReportTable table = ReportTable::of(data);
        QCOMPARE(table.rowCount(), 3);
        for (int row = 0; row < read.size(); ++row)
            for (int column = 0; column < read[row].size(); ++column) {
                const QVariant value = table.value(row, column);
                const QVariant was = read[row][column];
                const QString where = QString("row %1 column %2").arg(row).arg(column);
                // Qt's `==` can treat values of different kinds as equal, so the type and the null
                // flag are checked separately.
                QVERIFY2(value.metaType() == was.metaType(), qPrintable(where));
                QVERIFY2(value.isNull() == was.isNull(), qPrintable(where));
                QVERIFY2(value == was, qPrintable(where));
            }
        // Outside the rows and columns: nothing.
        QVERIFY(!table.value(3, 0).isValid());
        // There are six columns, 0 to 5, so column 6 is outside.
        QVERIFY(!table.value(0, 6).isValid());
        QVERIFY(!table.value(-1, 0).isValid());
        // The expected lookup ignores letter case and a "stock." prefix, and gives -1 for an
        // unknown name.
        QCOMPARE(table.columnOf("stock.NAME"), 0);
        QCOMPARE(table.columnOf("amount"), 3);
        QCOMPARE(table.columnOf("none"), -1);
    }

    void aChangedCopyLeavesTheOriginal() {
        ReportTable first(QStringList{"Amount"});
        for (int i = 0; i < 1000; ++i)
            first.append({i * 1.5});
        // `finish` is called after the appends and before any read, as in each use here.
        first.finish();
        ReportTable second = first;
        // `set` stores a string where doubles were, so a cell may change kind.
        second.set(10, 0, QString("changed"));
        QCOMPARE(first.value(10, 0), QVariant(15.0));
        QCOMPARE(second.value(10, 0), QVariant(QString("changed")));
        // Row 11, which was not changed, still reads 11 × 1.5 = 16.5 in the copy.
        QCOMPARE(second.value(11, 0), QVariant(16.5));
    }

    // A result of the compact rows reads as one of the rows in lists: rounded once, totalled
    // on what is shown.
    void aResultOfCompactRowsReadsAsOfLists() {
        const QList<ReportColumn> columns{ReportColumn::text("Item", "Name", 2000),
                                          ReportColumn::money("Amount", "Amount", 1000, true)};
        ReportData data;
        data.columns = {"Name", "Amount"};
        for (int i = 0; i < 50; ++i)
            data.rows << QVariantList{QString("ITEM %1").arg(i % 7), 0.125 * i + 0.004};
        ReportTable table(data.columns);
        for (const QVariantList& row : data.rows)
            table.append(row);
        table.finish();
        const ReportResult lists = ReportResult::of(columns, data);
        const ReportResult compact = ReportResult::ofTable(columns, table);
        QCOMPARE(compact.rowCount(), lists.rowCount());
        // Both results must give the same totals, which come from the rounded values shown.
        QCOMPARE(compact.totals, lists.totals);
        for (int row = 0; row < 50; ++row)
            for (int column = 0; column < 2; ++column)
                QCOMPARE(compact.text(row, column), lists.text(row, column));
        const auto shown = compact.shownRows();
        QCOMPARE(shown->rowCount(), 50);
        QCOMPARE(shown->columnOf("amount"), 1);
        // The compact result's shown rows must hold the same value as the list result's shown
        // data.
        QCOMPARE(shown->value(3, 1), lists.shownData().value(3, 1));
    }
};

QTEST_MAIN(ReportTableTest)
#include "tst_reporttable.moc"
