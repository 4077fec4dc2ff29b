/*
 * Holds a statement's result in memory. `fromSql` takes the column names from the query's record
 * and copies every row's values in that order; `columnOf` and `value` look them up afterwards.
 */
#include "printing/ReportData.h"

#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

int ReportData::columnOf(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // An exact name, ignoring case, is tried first; failing that, the part after the last dot is
    // tried, so "orders.total" finds "total". Each retry removes a dot, so the recursion ends.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        return columnOf(name.mid(dot + 1));
    return -1;
}

QVariant ReportData::value(int row, int column) const {
    // A position out of range yields an invalid QVariant, so a row shorter than `columns` reads as
    // empty in its missing columns.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

ReportData ReportData::fromSql(const Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery query = db.run(sql, params);
    ReportData data;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        data.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        data.rows << row;
    }
    return data;
}
