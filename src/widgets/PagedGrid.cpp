#include "widgets/PagedGrid.h"

#include "widgets/GridFiller.h"

#include <QScrollBar>
#include <QTableWidget>

PagedGrid::PagedGrid(QTableWidget* table, int pageRows, QList<int> widths)
    : QObject(table), table(table), pageRows(pageRows), widths(std::move(widths)) {
    QScrollBar* bar = table->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (more && value >= bar->maximum() - bar->pageStep())
            readMore();
    });
}

void PagedGrid::show(PageReader read) {
    reader = std::move(read);
    const GridContent first = reader(0);
    more = first.rows.size() == pageRows;
    GridFiller::show(table, first, widths);
}

void PagedGrid::readMore() {
    const GridContent next = reader(table->rowCount());
    more = next.rows.size() == pageRows;
    GridFiller::append(table, next.rows);
}
