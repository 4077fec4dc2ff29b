#pragma once

#include "printing/ReportResult.h"

#include <QTableView>

class ReportTableModel;

// A report's rows in a read-only grid: a "S.No" column counting them, the report's columns
// at their widths (twips to pixels), numbers right-aligned, and a bold totals row at the end
// when the report totals a column. Windows with grids of their own show a description's
// rows through it too.
class ReportGrid : public QTableView {
    Q_OBJECT

public:
    explicit ReportGrid(QWidget* parent = nullptr);

    void showRows(ReportResult rows);
    void clear();
    const ReportResult& rows() const;
    // The texts of a shown row, the serial column first; the totals row is the last.
    QStringList rowTexts(int row) const;
    int shownRowCount() const;

private:
    ReportTableModel* rowsModel;
};
