/*
 * Loads a table a page at a time: show reads and writes the first page, and a scroll bar handler
 * calls readMore for the next page while the last page read was full.
 */
#include "widgets/PagedGrid.h"

#include "widgets/GridFiller.h"

#include <QScrollBar>
#include <QTableWidget>

PagedGrid::PagedGrid(QTableWidget* table, int pageRows, QList<int> widths)
    : PagedGrid(table, pageRows, [table, widths](const GridContent& page, bool fresh) {
          if (fresh)
              GridFiller::show(table, page, widths);
          else
              GridFiller::append(table, page.rows);
      }) {}

PagedGrid::PagedGrid(QTableWidget* table, int pageRows, RowWriter writer)
    : QObject(table), table(table), pageRows(pageRows), writer(std::move(writer)) {
    QScrollBar* bar = table->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // Reads on once the scroll bar is within one page step of its end.
        if (more && value >= bar->maximum() - bar->pageStep())
            readMore();
    });
}

void PagedGrid::show(PageReader read) {
    reader = std::move(read);
    const GridContent first = reader(0);
    // A short page ends the reading: with 50 rows a page, 50 rows read means more may follow, and
    // 20 means the list is done.
    more = first.rows.size() == pageRows;
    writer(first, true);
}

void PagedGrid::readMore() {
    const GridContent next = reader(table->rowCount());
    more = next.rows.size() == pageRows;
    writer(next, false);
}
