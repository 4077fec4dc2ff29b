/*
 * Turns the rows of a statement into pick-list entries. Each value goes through FormatPattern with
 * an empty pattern, and with two columns the code and name are joined by columnGap spaces.
 */
#include "data/ListFill.h"

#include "base/FormatPattern.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

std::optional<QStringList> ListFill::entries(const Database& db, const QString& sql,
                                             const QVariantList& params, bool twoColumns,
                                             bool blankFirst) {
    QSqlQuery query = db.run(sql, params);
    // A statement with one column reads as an empty second column.
    const bool hasSecond = twoColumns && query.record().count() > 1;
    QStringList list;
    // The blank entry goes in before any row is read, so it always heads the list.
    if (blankFirst)
        list << QString(blankWidth, ' ');
    bool anyRow = false;
    while (query.next()) {
        anyRow = true;
        QString entry = FormatPattern::apply(query.value(0), {});
        if (twoColumns) {
            entry += QString(columnGap, ' ');
            if (hasSecond)
                entry += FormatPattern::apply(query.value(1), {});
        }
        list << entry;
    }
    // This checks the rows read, not the list's size: with blankFirst the list already holds the
    // blank entry, yet a statement without rows still gives nothing.
    if (!anyRow)
        return std::nullopt;
    return list;
}
