/*
 * Reads a statement's result through Database::run into the texts of a grid, with a serial column
 * in front of the statement's own columns.
 */
#include "data/GridFill.h"

#include "base/FormatPattern.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

GridContent GridFill::content(const Database& db, const QString& sql, const QVariantList& params,
                              int firstSerial) {
    QSqlQuery query = db.run(sql, params);
    const QSqlRecord record = query.record();
    const int fields = record.count();

    GridContent grid;
    // Holds one more than the field count, for the serial column.
    grid.headings.reserve(fields + 1);
    grid.headings << QStringLiteral("S.NO");
    for (int i = 0; i < fields; ++i)
        grid.headings << record.fieldName(i);

    while (query.next()) {
        QStringList row;
        row.reserve(fields + 1);
        // The serial follows the rows already added: with firstSerial 21, the third record shows
        // 23.
        row << QString::number(firstSerial + grid.rows.size());
        for (int i = 0; i < fields; ++i) {
            const QString text = FormatPattern::apply(query.value(i), {});
            row << (text.isEmpty() ? QStringLiteral("0") : text);
        }
        grid.rows << row;
    }
    return grid;
}
