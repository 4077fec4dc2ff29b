#pragma once

#include "printing/ReportResult.h"

#include <QTableView>

class ReportTableModel;

// A report's rows in a read-only grid: a "S.No" column counting them, the report's columns
// each as wide as its heading, values and total (measured on a sample of a long read), the last
// one stretched to the grid's edge, numbers right-aligned, and a bold totals row at the end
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

    // The rows measured for the widths: every row of a short read, else the first and last
    // rows and rows spread between, `SampleRows` in all.
    static constexpr int SampleRows = 400;
    static QList<long long> sampleRows(long long rowCount);

private:
    // Room beside a cell's text: the cell's margins and the grid line.
    static constexpr int Padding = 16;

    ReportTableModel* rowsModel;
};
