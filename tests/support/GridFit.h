/*
 * Checks, with QTest assertions, that the text in each visible column of a QTableWidget and its
 * heading are narrower than the column's current width, measured in the grid's own font. Each
 * failure names the grid, the cell or heading, and the width it had.
 */
#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

// Whether what a grid shows fits its columns at the widths the window gives them, so a shop
// keeper reads whole numbers and names.
namespace GridFit {

inline void verifyCells(QTableWidget* grid) {
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        for (int row = 0; row < grid->rowCount(); ++row) {
            // A row with no item counts as empty text, which fits any column wider than 0 px.
            const QString text = grid->item(row, column) ? grid->item(row, column)->text() : "";
            // The check is strictly wider, so text exactly as wide as its column fails.
            QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(text),
                     qPrintable(QString("%1 row %2 column %3: \"%4\" in %5 px")
                                    .arg(grid->objectName())
                                    .arg(row)
                                    .arg(column)
                                    .arg(text)
                                    .arg(grid->columnWidth(column))));
        }
    }
}

inline void verifyHeadings(QTableWidget* grid) {
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < grid->columnCount(); ++column) {
        // Columns with no header item have no heading to measure.
        if (grid->isColumnHidden(column) || !grid->horizontalHeaderItem(column))
            continue;
        const QString heading = grid->horizontalHeaderItem(column)->text();
        QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(heading),
                 qPrintable(QString("%1 heading \"%2\"").arg(grid->objectName(), heading)));
    }
}

inline void verifyReadable(QTableWidget* grid) {
    // Headings are checked before the cells.
    verifyHeadings(grid);
    verifyCells(grid);
}

} // namespace GridFit
