#include "widgets/GridFiller.h"

#include "data/GridFill.h"

#include <QHeaderView>
#include <QTableWidget>

void GridFiller::fill(QTableWidget* table, const Database& db, const QString& sql,
                      const QVariantList& params) {
    // Cleared first, so that a failing statement leaves no stale rows on show.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    const GridContent grid = GridFill::content(db, sql, params);

    table->setColumnCount(static_cast<int>(grid.headings.size()));
    table->verticalHeader()->hide();

    for (int column = 0; column < grid.headings.size(); ++column) {
        auto* heading = new QTableWidgetItem(grid.headings[column]);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        table->setHorizontalHeaderItem(column, heading);
        table->setColumnWidth(column, columnWidth);
    }

    table->setRowCount(static_cast<int>(grid.rows.size()));
    for (int row = 0; row < grid.rows.size(); ++row) {
        const QStringList& texts = grid.rows[row];
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
}
