/*
 * Shows a ReportResult through a ReportTableModel in a read-only table with single-row selection,
 * and sizes its columns to the content on each new result. Column 0 is the model's serial column,
 * so report column i sits in view column i + 1. Widths use three font metrics: the header's font
 * for headings, a bold copy of the view font for totals, and the view font for values, the values
 * measured only on the rows sampleRows picks.
 */
#include "widgets/ReportGrid.h"

#include "widgets/ReportTableModel.h"

#include <QHeaderView>

ReportGrid::ReportGrid(QWidget* parent)
    : QTableView(parent), rowsModel(new ReportTableModel(this)) {
    setModel(rowsModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Every row gets the same height, a line of text plus 6, so no row is measured.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setStretchLastSection(true);
}

QList<long long> ReportGrid::sampleRows(long long rowCount) {
    QList<long long> rows;
    // A short read is measured whole: 300 rows give rows 0 to 299.
    if (rowCount <= SampleRows) {
        for (long long row = 0; row < rowCount; ++row)
            rows << row;
        return rows;
    }
    // The first screenfuls, the last rows, and rows spread evenly between.
    const long long ends = SampleRows / 4;
    for (long long row = 0; row < ends; ++row)
        rows << row << rowCount - 1 - row;
    const long long spread = SampleRows - 2 * ends;
    for (long long i = 1; i <= spread; ++i)
        rows << ends + (rowCount - 2 * ends) * i / (spread + 1);
    return rows;
}

void ReportGrid::showRows(ReportResult rows) {
    rowsModel->setRows(std::move(rows));
    // Each column fits its heading, its values and its total (bold, as the totals row shows
    // them); on a long read the values are a sample of its rows. The serial column fits its
    // largest number and "Total".
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    const ReportResult& shown = rowsModel->rows();
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    // At least 10, so even a grid of a few rows has room for two digits.
    const QString largest = QString::number(std::max<long long>(shown.rowCount(), 10));
    setColumnWidth(0, std::max({fontMetrics().horizontalAdvance(largest),
                                boldMetrics.horizontalAdvance(QStringLiteral("Total")),
                                headingMetrics.horizontalAdvance(QStringLiteral("S.NO"))}) +
                          Padding);
    const QList<long long> sample = sampleRows(shown.rowCount());
    // Each column is as wide as the widest of its heading, its bold total and its sampled values,
    // plus Padding.
    for (int i = 0; i < shown.columns.size(); ++i) {
        int widest = std::max(headingMetrics.horizontalAdvance(shown.columns[i].heading),
                              boldMetrics.horizontalAdvance(shown.totalText(i)));
        for (const long long row : sample)
            widest = std::max(widest, fontMetrics().horizontalAdvance(shown.text(row, i)));
        setColumnWidth(i + 1, widest + Padding);
    }
}

void ReportGrid::clear() {
    rowsModel->setRows({});
}

const ReportResult& ReportGrid::rows() const {
    return rowsModel->rows();
}

// Reads each column's default-role data from the model, so the texts are exactly those shown.
QStringList ReportGrid::rowTexts(int row) const {
    QStringList texts;
    for (int column = 0; column < rowsModel->columnCount(); ++column)
        texts << rowsModel->data(rowsModel->index(row, column)).toString();
    return texts;
}

int ReportGrid::shownRowCount() const {
    return rowsModel->rowCount();
}
