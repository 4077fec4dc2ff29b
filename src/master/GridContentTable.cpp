/*
 * Rebuilds a QTableWidget from a GridContent. It clears the table, sets bold headings and shows or
 * hides columns from the width list, then fills read-only cells row by row.
 */
#include "master/GridContentTable.h"

#include "data/GridContent.h"

#include <QHeaderView>
#include <QTableWidget>

void GridContentTable::show(QTableWidget* table, const GridContent& content,
                            const QList<int>& widths) {
    // clear drops the old header items and cells, and setRowCount(0) removes the rows, so a
    // shorter content leaves no stale rows behind.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(static_cast<int>(content.headings.size()));
    table->verticalHeader()->hide();

    for (int column = 0; column < content.headings.size(); ++column) {
        auto* heading = new QTableWidgetItem(content.headings[column]);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        table->setHorizontalHeaderItem(column, heading);
        // A width of 0 hides the column and a positive width sets it. A negative width keeps the
        // column visible at its current width. Columns past the list are made visible again in
        // case an earlier call hid them.
        if (column < widths.size()) {
            table->setColumnHidden(column, widths[column] == 0);
            if (widths[column] > 0)
                table->setColumnWidth(column, widths[column]);
        } else {
            table->setColumnHidden(column, false);
        }
    }

    table->setRowCount(static_cast<int>(content.rows.size()));
    for (int row = 0; row < content.rows.size(); ++row) {
        const QStringList& texts = content.rows[row];
        // A row with fewer texts than headings leaves its trailing cells without items.
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
}
