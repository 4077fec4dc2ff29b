#pragma once

#include "data/GridContent.h"

#include <QList>
#include <QObject>
#include <functional>

class QTableWidget;

// A long list in a table, a page at a time: the first page at once, the next as the table
// is scrolled (by the mouse or the cursor keys) to its last rows, so opening it and each
// refill cost a page whatever the size of the list.
class PagedGrid : public QObject {
public:
    // The page of rows from `offset` (the headings with every page).
    using PageReader = std::function<GridContent(int offset)>;
    // Puts a page's rows into the table: in place of those shown (`fresh`), or after them.
    using RowWriter = std::function<void(const GridContent& page, bool fresh)>;

    // Read-only rows with their headings, through GridFiller.
    PagedGrid(QTableWidget* table, int pageRows, QList<int> widths);
    // Rows written by the list's owner (an editable list keeps its own cells).
    PagedGrid(QTableWidget* table, int pageRows, RowWriter writer);

    // Empties the table and shows the first page that `read` gives.
    void show(PageReader read);

private:
    void readMore();

    QTableWidget* table;
    int pageRows;
    RowWriter writer;
    PageReader reader;
    bool more = false;
};
