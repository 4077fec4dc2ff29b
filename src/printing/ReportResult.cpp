#include "printing/ReportResult.h"

#include "base/Rounding.h"

QVariant ReportResult::value(long long row, int column) const {
    if (column < 0 || column >= dataColumn.size())
        return {};
    return data.value(static_cast<int>(row), dataColumn[column]);
}

QString ReportResult::text(long long row, int column) const {
    return columns.value(column).text(value(row, column));
}

QString ReportResult::totalText(int column) const {
    if (column < 0 || column >= columns.size() || !columns[column].total)
        return {};
    return columns[column].text(totals[column]);
}

ReportData ReportResult::shownData() const {
    ReportData shown;
    for (const ReportColumn& column : columns)
        shown.columns << (column.field.isEmpty() ? column.heading : column.field);
    shown.rows.reserve(data.rows.size());
    for (long long row = 0; row < rowCount(); ++row) {
        QVariantList values;
        values.reserve(columns.size());
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant raw = value(row, column);
            const ReportColumn& kind = columns[column];
            if (kind.isNumeric())
                values << (raw.isNull() ? 0.0 : raw.toDouble());
            else if (kind.kind == ReportColumn::Kind::Date && ReportColumn::dateOf(raw).isValid())
                values << ReportColumn::dateOf(raw);
            else
                values << raw;
        }
        shown.rows << values;
    }
    return shown;
}

bool ReportResult::hasTotals() const {
    for (const ReportColumn& column : columns)
        if (column.total)
            return true;
    return false;
}

ReportResult ReportResult::of(QList<ReportColumn> columns, ReportData data) {
    ReportResult result;
    result.columns = std::move(columns);
    result.data = std::move(data);
    for (int i = 0; i < result.columns.size(); ++i) {
        const ReportColumn& column = result.columns[i];
        int at = column.field.isEmpty() ? i : result.data.columnOf(column.field);
        if (at >= result.data.columns.size())
            at = -1;
        result.dataColumn << at;
        // Rounded once to what is shown, so that a total is the sum of the rows as they print.
        if (const std::optional<int> decimals = column.shownDecimals(); decimals && at >= 0)
            for (QVariantList& row : result.data.rows)
                if (at < row.size() && !row[at].isNull()) {
                    bool number = false;
                    const double value = row[at].toDouble(&number);
                    if (number)
                        row[at] = Rounding::formattedValue(value, *decimals);
                }
        double sum = 0;
        if (column.total && at >= 0)
            for (const QVariantList& row : std::as_const(result.data.rows))
                if (at < row.size() && !row[at].isNull())
                    sum += row[at].toDouble();
        result.totals << sum;
    }
    return result;
}
