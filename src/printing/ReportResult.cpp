/*
 * Builds a report's read rows into a result and serves them to the grid and the printout. ofTable
 * maps each report column to a data column, rounds its numbers to the shown decimals and sums its
 * total, and every reader then goes through that map. value gives nothing for a report column with
 * no data column, and text, totalText and shownValue format or normalize what value returns.
 * shownData copies every row into a ReportData named by field or heading, while shownRows wraps a
 * copy of the result in a ShownRows that reads one cell at a time through the same shownValue.
 */
#include "printing/ReportResult.h"

#include "base/Rounding.h"

// A column outside the report's columns gives an invalid value; an unmapped column (-1) goes on to
// data.value, which returns an invalid value for a negative column.
QVariant ReportResult::value(long long row, int column) const {
    if (column < 0 || column >= dataColumn.size())
        return {};
    return data.value(row, dataColumn[column]);
}

// columns.value gives a default-constructed ReportColumn for an out-of-range column, so that
// column formats the invalid value.
QString ReportResult::text(long long row, int column) const {
    return columns.value(column).text(value(row, column));
}

// Empty for an out-of-range or untotalled column; otherwise the sum kept by ofTable, formatted as
// the column formats its cells.
QString ReportResult::totalText(int column) const {
    if (column < 0 || column >= columns.size() || !columns[column].total)
        return {};
    return columns[column].text(totals[column]);
}

namespace {

// The names shownData and ShownRows give their data columns, one per report column in order: the
// field, or the heading when the field is empty.
QStringList shownNames(const QList<ReportColumn>& columns) {
    QStringList names;
    for (const ReportColumn& column : columns)
        names << (column.field.isEmpty() ? column.heading : column.field);
    return names;
}

// Serves the shown values of its own copy of the result; the copy shares the table's store through
// its shared pointer, so no cell is copied.
class ShownRows final : public ReportRows {
public:
    explicit ShownRows(ReportResult result)
        : result(std::move(result)), names(shownNames(this->result.columns)) {}
    long long rowCount() const override { return result.rowCount(); }
    int columnCount() const override { return static_cast<int>(names.size()); }
    // Rows outside the result give an invalid value instead of reaching shownValue.
    QVariant value(long long row, int column) const override {
        return row < 0 || row >= result.rowCount() ? QVariant() : result.shownValue(row, column);
    }
    // A throwaway ReportData is built on each call so that names are matched by
    // ReportData::columnOf's rules.
    int columnOf(const QString& name) const override {
        ReportData named;
        named.columns = names;
        return named.columnOf(name);
    }

private:
    ReportResult result;
    QStringList names;
};

} // namespace

// A numeric column turns a missing value into 0.0 and anything else into a double, e.g. a stored
// 12 becomes 12.0; a date column returns the date dateOf reads, and keeps the raw value when that
// date is not valid.
QVariant ReportResult::shownValue(long long row, int column) const {
    const QVariant raw = value(row, column);
    const ReportColumn& kind = columns[column];
    if (kind.isNumeric())
        return raw.isNull() ? 0.0 : raw.toDouble();
    if (kind.kind == ReportColumn::Kind::Date && ReportColumn::dateOf(raw).isValid())
        return ReportColumn::dateOf(raw);
    return raw;
}

// Builds the full list of lists for every row, the copy that shownRows avoids.
ReportData ReportResult::shownData() const {
    ReportData shown;
    shown.columns = shownNames(columns);
    shown.rows.reserve(rowCount());
    for (long long row = 0; row < rowCount(); ++row) {
        QVariantList values;
        values.reserve(columns.size());
        for (int column = 0; column < columns.size(); ++column)
            values << shownValue(row, column);
        shown.rows << values;
    }
    return shown;
}

std::shared_ptr<const ReportRows> ReportResult::shownRows() const {
    return std::make_shared<ShownRows>(*this);
}

bool ReportResult::hasTotals() const {
    for (const ReportColumn& column : columns)
        if (column.total)
            return true;
    return false;
}

// The row lists are packed into a compact table first; columns and totals are then worked out as
// in ofTable.
ReportResult ReportResult::of(QList<ReportColumn> columns, ReportData data) {
    return ofTable(std::move(columns), ReportTable::of(data));
}

ReportResult ReportResult::ofTable(QList<ReportColumn> columns, ReportTable data) {
    ReportResult result;
    result.columns = std::move(columns);
    result.data = std::move(data);
    const long long rows = result.data.rowCount();
    for (int i = 0; i < result.columns.size(); ++i) {
        const ReportColumn& column = result.columns[i];
        // A column without a field reads the data column at its own position, e.g. the third
        // report column reads data column 2; a field the data lacks gives -1 from columnOf, and a
        // position past the data's columns is also set to -1.
        int at = column.field.isEmpty() ? i : result.data.columnOf(column.field);
        if (at >= result.data.columns.size())
            at = -1;
        result.dataColumn << at;
        // Rounded once to what is shown, so that a total is the sum of the rows as they print.
        if (const std::optional<int> decimals = column.shownDecimals(); decimals && at >= 0)
            for (long long row = 0; row < rows; ++row) {
                const QVariant value = result.data.value(row, at);
                if (value.isNull() || !value.isValid())
                    continue;
                // Values that do not convert, such as text, are left as they are.
                bool number = false;
                const double figure = value.toDouble(&number);
                if (number)
                    result.data.set(row, at, Rounding::formattedValue(figure, *decimals));
            }
        // Summed after rounding, so the total adds the rounded figures; an untotalled or unmapped
        // column adds 0, which keeps totals one entry per report column, in step with dataColumn.
        double sum = 0;
        if (column.total && at >= 0)
            for (long long row = 0; row < rows; ++row) {
                const QVariant value = result.data.value(row, at);
                if (value.isValid() && !value.isNull())
                    sum += value.toDouble();
            }
        result.totals << sum;
    }
    return result;
}
