#pragma once

#include "printing/ReportResult.h"

#include <QAbstractTableModel>

// A report's rows as a table model: column 0 "S.NO" counts the rows, then the report's
// columns as the printout shows them; a last row of totals when the report totals a column.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(ReportResult rows);
    const ReportResult& rows() const { return shown; }
    bool isTotalsRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ReportResult shown;
};
