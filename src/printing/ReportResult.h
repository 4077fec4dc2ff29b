#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportData.h"
#include "printing/ReportRows.h"
#include "printing/ReportTable.h"

#include <QList>
#include <memory>

// One read of a report's rows, which both the grid and the printout take, so what is shown
// and what is printed can not differ: the rows, and for each of the report's columns the
// data column it shows and its total (double precision; counts in 64 bits).
struct ReportResult {
    QList<ReportColumn> columns;
    ReportTable data;
    QList<int> dataColumn; // per report column, -1 when the data lacks it
    QList<double> totals;  // per report column; 0 for columns not totalled

    long long rowCount() const { return data.rowCount(); }
    QVariant value(long long row, int column) const;
    QString text(long long row, int column) const;
    QString totalText(int column) const;
    bool hasTotals() const;
    // The rows as the report's columns read them, one data column per report column in their
    // order (named by field, or heading): what the printout's generated detail is bound to, so
    // it prints exactly what the grid shows (a missing amount is 0, a stored date a date).
    ReportData shownData() const;
    // The same rows read one value at a time, sharing this result's cells: a long report's
    // printout reads them as each page is laid out, without a copy of a million rows.
    std::shared_ptr<const ReportRows> shownRows() const;

    // Takes the read rows and works out the columns and totals.
    static ReportResult of(QList<ReportColumn> columns, ReportData data);
    static ReportResult ofTable(QList<ReportColumn> columns, ReportTable data);
    // A value as the printout shows it: a missing amount is 0, a stored date a date.
    QVariant shownValue(long long row, int column) const;
};
