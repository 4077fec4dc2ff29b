#pragma once

#include <QString>
#include <QVariant>

// The rows a layout prints, wherever they are kept: a layout's own `ReportData`, or a report
// window's compact read, which a long report's pages read as each page is laid out.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual long long rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QVariant value(long long row, int column) const = 0;
    // -1 when there is no such column.
    virtual int columnOf(const QString& name) const = 0;
};
