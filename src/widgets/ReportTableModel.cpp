/*
 * Presents a ReportResult to item views with one extra column in front, column 0, which numbers
 * the rows, so every report column sits one place to the right of its index in shown.columns. When
 * the result has totals, one extra row follows the data rows. setRows replaces everything inside a
 * model reset.
 */
#include "widgets/ReportTableModel.h"

#include <QFont>

void ReportTableModel::setRows(ReportResult rows) {
    beginResetModel();
    shown = std::move(rows);
    endResetModel();
}

bool ReportTableModel::isTotalsRow(int row) const {
    // The totals row sits just past the data rows. For example, with 3 data rows and totals, rows
    // 0 to 2 are data and row 3 is the totals row.
    return shown.hasTotals() && row == shown.rowCount();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    const long long rows = shown.rowCount() + (shown.hasTotals() ? 1 : 0);
    // The count is clamped to the int range that views take, so a very large result cannot
    // overflow the returned value.
    return static_cast<int>(std::min<long long>(rows, std::numeric_limits<int>::max()));
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown.columns.size()) + 1;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    // View column 0 becomes -1 here, which stands for the row-number column; view column 1 is
    // report column 0.
    const int column = index.column() - 1;
    const bool totals = isTotalsRow(row);
    switch (role) {
    case Qt::DisplayRole:
        if (column < 0)
            return totals ? QStringLiteral("Total") : QString::number(row + 1);
        return totals ? shown.totalText(column) : shown.text(row, column);
    case Qt::TextAlignmentRole:
        // Numeric report columns are right-aligned. The number column is always left-aligned.
        if (column >= 0 && shown.columns[column].isNumeric())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (totals) {
            // A default font made bold, so only the weight differs from the view's font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("S.NO");
    // QList::value gives a default column for a section past the end, so an out-of-range section
    // gets an empty heading.
    return shown.columns.value(section - 1).heading;
}
