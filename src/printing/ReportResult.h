#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportData.h"

#include <QList>

// One read of a report's rows, which both the grid and the printout take, so what is shown
// and what is printed can not differ: the rows, and for each of the report's columns the
// data column it shows and its total (double precision; counts in 64 bits).
struct ReportResult {
    QList<ReportColumn> columns;
    ReportData data;
    QList<int> dataColumn; // per report column, -1 when the data lacks it
    QList<double> totals;  // per report column; 0 for columns not totalled

    long long rowCount() const { return data.rows.size(); }
    QVariant value(long long row, int column) const;
    QString text(long long row, int column) const;
    QString totalText(int column) const;
    bool hasTotals() const;
    // The rows as the report's columns read them, one data column per report column in their
    // order (named by field, or heading): what the printout's generated detail is bound to, so
    // it prints exactly what the grid shows (a missing amount is 0, a stored date a date).
    ReportData shownData() const;

    // Takes the read rows and works out the columns and totals.
    static ReportResult of(QList<ReportColumn> columns, ReportData data);
};
