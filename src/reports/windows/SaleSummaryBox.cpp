/*
 * Shows sale and profit figures in a three-by-two grid that cannot be edited. The constructor
 * fixes the grid's size to its headers and three rows, and each showFigures call replaces every
 * cell with text from DailySaleSummary::summaryRows.
 */
#include "reports/windows/SaleSummaryBox.h"

#include "reports/DailySaleSummary.h"
#include "reports/SaleFigures.h"
#include "widgets/GridFiller.h"

#include <QHeaderView>

SaleSummaryBox::SaleSummaryBox(QWidget* parent) : QTableWidget(3, 2, parent) {
    setObjectName("summary");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalHeaderLabels({"Sale", "Profit"});
    setVerticalHeaderLabels({"Gross", "Return", "Net"});
    const int width = GridFiller::pixels(2000);
    for (int column = 0; column < 2; ++column)
        setColumnWidth(column, width);
    // Fixed size: the row header's width plus both columns, and the column header plus three
    // default-height rows, each with 4 pixels to spare, so the box shows no scroll bars.
    setFixedSize(verticalHeader()->sizeHint().width() + 2 * width + 4,
                 horizontalHeader()->sizeHint().height() +
                     3 * verticalHeader()->defaultSectionSize() + 4);
}

void SaleSummaryBox::showFigures(const SaleFigures& figures) {
    const QList<QStringList> rows = DailySaleSummary::summaryRows(figures);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 2; ++column) {
            // Column 0 of each summary row is skipped, so grid column 0 takes row entry 1 and grid
            // column 1 takes entry 2. Each row must hold at least three entries.
            auto* item = new QTableWidgetItem(rows[row][column + 1]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
}
