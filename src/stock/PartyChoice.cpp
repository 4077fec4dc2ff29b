/*
 * Reads parties from topay and opening balances from PartyNet through the Database it holds. Each
 * method turns a SqlError into an empty list, no party or 0, and says nothing.
 */
#include "stock/PartyChoice.h"

#include "base/IsoDateText.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

#include <QSqlQuery>

QList<PartyRecord> PartyChoice::find(const QString& typed) const {
    QList<PartyRecord> found;
    try {
        // The typed text serves twice: as an escaped prefix for the name and as a number for
        // accno. So "12" finds account 12 and every name starting with "12".
        QSqlQuery query = database.run(
            "select accno, Name, Amt from topay where name like ? escape '\\' or accno = ? "
            "order by name",
            {LikePattern::startingWith(typed), TypedNumber::valueOf(typed)});
        while (query.next())
            found.append(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble()});
    } catch (const SqlError&) {
    }
    return found;
}

std::optional<PartyRecord> PartyChoice::byAccount(long long accno) const {
    try {
        QSqlQuery found = database.run("select Name, Amt from topay where accno=?", {accno});
        if (found.next())
            return PartyRecord{QString::number(accno), found.value(0).toString(),
                               found.value(1).toDouble()};
    } catch (const SqlError&) {
    }
    return std::nullopt;
}

double PartyChoice::latestOpening(long long accno, const QDate& day) const {
    try {
        // Of several rows on the latest day up to `day`, the one with the highest rowid gives the
        // opening.
        return database
            .value("select Op from PartyNet where accno=? and Dat<=? "
                   "order by dat desc, rowid desc limit 1",
                   {accno, IsoDateText::of(day)})
            .toDouble();
    } catch (const SqlError&) {
        return 0;
    }
}
