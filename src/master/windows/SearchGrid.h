#pragma once

#include "data/GridContent.h"

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

// The read-only "Search List" grids of the addition card: a result shown as it stands,
// one row per record, column widths given in twips.
class SearchGrid {
public:
    static QTableWidget* make(QWidget* parent, const QString& objectName);
    static void show(QTableWidget* table, const GridContent& content, const QList<int>& twips);
    // Column widths in twips as pixels.
    static QList<int> widths(const QList<int>& twips);
    static QStringList rowTexts(const QTableWidget* table, int row);
};
