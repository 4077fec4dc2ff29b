#include "master/SearchGrid.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr double TwipsPerPixel = 15.0;
}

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
    table->clearContents();
    table->setColumnCount(static_cast<int>(content.headings.size()));
    table->setHorizontalHeaderLabels(content.headings);
    table->setRowCount(static_cast<int>(content.rows.size()));
    for (int row = 0; row < content.rows.size(); ++row) {
        const QStringList& texts = content.rows[row];
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
    for (int column = 0; column < table->columnCount() && column < twips.size(); ++column)
        table->setColumnWidth(column, qRound(twips[column] / TwipsPerPixel));
}

QStringList SearchGrid::rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}
