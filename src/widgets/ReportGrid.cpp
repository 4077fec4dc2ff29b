#include "widgets/ReportGrid.h"

#include "widgets/GridFiller.h"
#include "widgets/ReportTableModel.h"

#include <QHeaderView>

ReportGrid::ReportGrid(QWidget* parent) : QTableView(parent), rowsModel(new ReportTableModel(this)) {
    setModel(rowsModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
}

void ReportGrid::showRows(ReportResult rows) {
    rowsModel->setRows(std::move(rows));
    // The serial column fits its largest number; the others take their twips, never
    // narrower than their heading.
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    const QString largest = QString::number(std::max<long long>(rowsModel->rows().rowCount(), 10));
    setColumnWidth(0, std::max(fontMetrics().horizontalAdvance(largest),
                               headingMetrics.horizontalAdvance(QStringLiteral("Total"))) +
                          16);
    const ReportResult& shown = rowsModel->rows();
    for (int i = 0; i < shown.columns.size(); ++i) {
        const int heading = headingMetrics.horizontalAdvance(shown.columns[i].heading) + 16;
        setColumnWidth(i + 1, std::max(GridFiller::pixels(shown.columns[i].widthTwips), heading));
    }
}

void ReportGrid::clear() {
    rowsModel->setRows({});
}

const ReportResult& ReportGrid::rows() const {
    return rowsModel->rows();
}

QStringList ReportGrid::rowTexts(int row) const {
    QStringList texts;
    for (int column = 0; column < rowsModel->columnCount(); ++column)
        texts << rowsModel->data(rowsModel->index(row, column)).toString();
    return texts;
}

int ReportGrid::shownRowCount() const {
    return rowsModel->rowCount();
}
