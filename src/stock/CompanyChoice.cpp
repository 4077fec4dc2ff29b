/*
 * Finds companies whose upper-cased name starts with the typed text, or whose SNO equals its
 * numeric value, ordered by name. A failing statement gives an empty list.
 */
#include "stock/CompanyChoice.h"

#include "base/TypedNumber.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

#include <QSqlQuery>

QList<CompanyRecord> CompanyChoice::find(const QString& typed) const {
    QList<CompanyRecord> found;
    try {
        QSqlQuery query =
            database.run("select SNO, Name from company where ucase(name) like ? escape '\\' or "
                         "sno = ? order by name",
                         {LikePattern::startingWith(typed.toUpper()), TypedNumber::valueOf(typed)});
        while (query.next())
            found.append({query.value(0).toString(), query.value(1).toString()});
    } catch (const SqlError&) {
    }
    return found;
}
