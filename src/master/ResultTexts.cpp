/*
 * Runs a statement and copies its column names and every value of every row into GridContent
 * texts.
 */
#include "master/ResultTexts.h"

#include "base/FormatPattern.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

GridContent ResultTexts::read(const Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery query = db.run(sql, params);
    const QSqlRecord record = query.record();
    GridContent grid;
    // Headings come from the record before any row is read, so a statement that returns no rows
    // still yields headings.
    for (int i = 0; i < record.count(); ++i)
        grid.headings << record.fieldName(i);
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row << FormatPattern::apply(query.value(i), {});
        grid.rows << row;
    }
    return grid;
}
