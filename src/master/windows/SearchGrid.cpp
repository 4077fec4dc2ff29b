/*
 * Helpers for the read-only grids: make creates one, widths converts twips to pixels, show fills a
 * grid through GridFiller, and rowTexts reads a row back.
 */
#include "master/windows/SearchGrid.h"

#include "widgets/GridFiller.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

QTableWidget* SearchGrid::make(QWidget* parent, const QString& objectName) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    // Cells cannot be edited in place.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row numbers are hidden.
    table->verticalHeader()->hide();
    return table;
}

QList<int> SearchGrid::widths(const QList<int>& twips) {
    QList<int> pixels;
    for (int each : twips)
        pixels << GridFiller::pixels(each);
    return pixels;
}

void SearchGrid::show(QTableWidget* table, const GridContent& content, const QList<int>& twips) {
    GridFiller::show(table, content, widths(twips));
}

QStringList SearchGrid::rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        // A missing cell reads as an empty string, so the list always has one entry per column.
        texts << (item ? item->text() : QString());
    }
    return texts;
}
