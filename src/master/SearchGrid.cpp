/*
 * Creates the read-only, single-row-selection tables that the addition card's search lists use. It
 * fills them from GridContent with widths given in twips, and reads a row back as texts.
 */
#include "master/SearchGrid.h"

#include "widgets/GridFiller.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

QTableWidget* SearchGrid::make(QWidget* parent, const QString& objectName) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    return table;
}

void SearchGrid::show(QTableWidget* table, const GridContent& content, const QList<int>& twips) {
    QList<int> widths;
    // Widths arrive in twips and are converted one by one before the table is filled, keeping
    // their column order.
    for (int each : twips)
        widths << GridFiller::pixels(each);
    GridFiller::show(table, content, widths);
}

QStringList SearchGrid::rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        // A cell with no item gives an empty text, so the list always has one entry per column.
        texts << (item ? item->text() : QString());
    }
    return texts;
}
