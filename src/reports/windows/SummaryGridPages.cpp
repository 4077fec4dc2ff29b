/*
 * Pages a summary grid out of rows already held in memory. `show` keeps the whole content, the
 * column widths and the amount columns, then hands PagedGrid a function that cuts `PageRows` rows
 * at a given offset. PagedGrid hands each page back to `write`, which fills or appends the rows
 * and right-aligns the amount cells.
 */
#include "reports/windows/SummaryGridPages.h"

#include "widgets/GridFiller.h"
#include "widgets/PagedGrid.h"

#include <QTableWidget>

SummaryGridPages::SummaryGridPages(QTableWidget* grid)
    : QObject(grid), grid(grid),
      pages(new PagedGrid(grid, PageRows,
                          [this](const GridContent& page, bool fresh) { write(page, fresh); })) {}

void SummaryGridPages::show(GridContent content, QList<int> columnWidths, QList<int> amounts) {
    shown = std::move(content);
    widths = std::move(columnWidths);
    amountColumns = std::move(amounts);
    pages->show([this](int offset) {
        // `mid` stops at the end of the list, so the last page can hold fewer than `PageRows`
        // rows, and an offset past the end gives the headings with no rows.
        return GridContent{shown.headings, shown.rows.mid(offset, PageRows)};
    });
}

void SummaryGridPages::write(const GridContent& page, bool fresh) {
    // An appended page aligns only its new rows, from the old row count on; a fresh page starts
    // again at row 0.
    const int first = fresh ? 0 : grid->rowCount();
    if (fresh)
        GridFiller::show(grid, page, widths);
    else
        GridFiller::append(grid, page.rows);
    for (int row = first; row < grid->rowCount(); ++row)
        for (const int column : amountColumns)
            if (QTableWidgetItem* item = grid->item(row, column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
