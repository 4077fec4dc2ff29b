// The entry forms' colours read from their settings rows: a stored colour, an empty row
// (each form's own colour for it) and a value that is no colour.
#include "TestWorkstation.h"

#include "widgets/SheetColours.h"

#include <QTest>

class SheetColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row stores four values, for window, sheet, text and lines, into one form's settings
    // rows and lists the colours read back.
    void rowsReadAsColours_data() {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QStringList>("stored"); // window, sheet, text, lines
        QTest::addColumn<QList<QColor>>("expected");
        const QColor blue(0, 0, 255);
        const QColor teal(0, 128, 128);
        // 255 reads as red and 16711680 as blue, so red sits in the stored number's lowest byte.
        QTest::newRow("invoice, stored")
            << false << QStringList{"16711680", "32768", "255", "65280"}
            << QList<QColor>{blue, QColor(0, 128, 0), QColor(Qt::red), QColor(0, 255, 0)};
        // Blank or space-only values give each form's own colour, such as white lines on the
        // invoice sheet.
        QTest::newRow("invoice, empty")
            << false << QStringList{"", " ", "", ""}
            << QList<QColor>{Qt::black, Qt::black, Qt::black, Qt::white};
        // An unreadable value gives black, not the form's own colour: a negative number, one as
        // large as 16777216, or text that is no number.
        QTest::newRow("invoice, no colour")
            << false << QStringList{"-1", "16777216", "abc", "-5"}
            << QList<QColor>{Qt::black, Qt::black, Qt::black, Qt::black};
        QTest::newRow("stock, stored")
            << true << QStringList{"16711680", "32768", "255", "0"}
            << QList<QColor>{blue, QColor(0, 128, 0), QColor(Qt::red), Qt::black};
        QTest::newRow("stock, empty")
            << true << QStringList{"", "  ", "", ""}
            << QList<QColor>{teal, QColor(128, 128, 255), Qt::white, QColor(192, 255, 192)};
        // "1e3" does not give black but QColor(232, 3, 0), so it is read as the number 1000.
        QTest::newRow("stock, no colour")
            << true << QStringList{"x", "-1", "99999999", "1e3"}
            << QList<QColor>{Qt::black, Qt::black, Qt::black, QColor(232, 3, 0)};
    }
    void rowsReadAsColours() {
        QFETCH(bool, stock);
        QFETCH(QStringList, stored);
        QFETCH(QList<QColor>, expected);
        TestWorkstation ws;
        ws.createShop();
        const SheetColours::Rows rows =
            stock ? SheetColours::stockEntryRows() : SheetColours::invoiceSheetRows();
        // The rows' numbers pick which info rows the update writes, so the stored values land
        // where read looks for them.
        const int numbers[] = {rows.window.number, rows.sheet.number, rows.text.number,
                               rows.lines.number};
        for (int i = 0; i < 4; ++i)
            ws.db().run("update info set valu=? where nbr=?", {stored.at(i), numbers[i]});
        const SheetColours colours = SheetColours::read(ws.db(), rows);
        QCOMPARE((QList<QColor>{colours.window, colours.sheet, colours.text, colours.lines}),
                 expected);
    }
};

QTEST_GUILESS_MAIN(SheetColoursTest)
#include "tst_sheetcolours.moc"
