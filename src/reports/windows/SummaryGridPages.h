#pragma once

#include "data/GridContent.h"

#include <QList>
#include <QObject>

class PagedGrid;
class QTableWidget;

// A daily sale summary grid shown from rows already read, a page at a time: a year's hundred
// thousand invoices cost the window one page when they come, the next as the grid is scrolled
// to its end. The amount columns stand to the right.
class SummaryGridPages : public QObject {
public:
    static constexpr int PageRows = 200;

    explicit SummaryGridPages(QTableWidget* grid);

    // `widths` in pixels.
    void show(GridContent content, QList<int> widths, QList<int> amountColumns);

private:
    void write(const GridContent& page, bool fresh);

    QTableWidget* grid;
    PagedGrid* pages;
    GridContent shown;
    QList<int> widths;
    QList<int> amountColumns;
};
