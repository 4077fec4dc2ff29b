/*
 * Puts database results into a QTableWidget: fill runs a statement through GridFill and hands the
 * result to show, which rebuilds the headings and column widths and then calls append to add the
 * read-only rows; append alone adds further rows below those already shown.
 */
#include "widgets/GridFiller.h"

#include "data/GridFill.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

void GridFiller::fill(QTableWidget* table, const Database& db, const QString& sql,
                      const QVariantList& params) {
    // Cleared first, so that a failing statement leaves no stale rows on show.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    show(table, GridFill::content(db, sql, params));
}

void GridFiller::show(QTableWidget* table, const GridContent& content, const QList<int>& widths) {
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
        // A missing width falls back to columnWidth, and 0 hides the column instead of sizing it.
        const int width = column < widths.size() ? widths[column] : columnWidth;
        table->setColumnHidden(column, width == 0);
        // A column is never narrower than its own heading.
        const int headingWidth = QFontMetrics(font).horizontalAdvance(heading->text()) + 12;
        if (width > 0)
            table->setColumnWidth(column, std::max(width, headingWidth));
    }

    append(table, content.rows);
}

// Converts each width with the rounding pixels(int): 1500 twips gives 100 pixels, 1000 gives 67,
// and 0 stays 0.
QList<int> GridFiller::pixels(const QList<int>& twips) {
    QList<int> widths;
    widths.reserve(twips.size());
    for (const int width : twips)
        widths << pixels(width);
    return widths;
}

void GridFiller::append(QTableWidget* table, const QList<QStringList>& rows) {
    // New rows start at the current row count, so earlier rows keep their place.
    const int first = table->rowCount();
    table->setRowCount(first + static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& texts = rows[row];
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(first + row, column, item);
        }
    }
}
