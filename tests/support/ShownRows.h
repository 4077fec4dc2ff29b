#pragma once

#include "printing/ReportResult.h"

#include <QStringList>

// A report's rows as the grid shows them, one text per row, its cells joined by `separator`.
inline QStringList shownRows(const ReportResult& read, const QString& separator = " | ") {
    QStringList rows;
    for (long long row = 0; row < read.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < read.columns.size(); ++column)
            cells << read.text(row, column);
        rows << cells.join(separator);
    }
    return rows;
}
