/*
 * Reads the Formula and SaleTrack tables through the held Database, turning every SQL error into
 * an empty list or the "none" track so that the code box keeps working.
 */
#include "invoicing/FormulaLookup.h"

#include "base/IsoDateText.h"
#include "base/TypedNumber.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

QStringList FormulaLookup::entries(const QString& typed) const {
    QStringList found;
    try {
        QSqlQuery query =
            database.run("select NUM, Formula from Formula where Formula like ? escape '\\' "
                         "order by Formula",
                         {LikePattern::startingWith(typed)});
        while (query.next())
            found << query.value(0).toString() + '\t' + query.value(1).toString();
    } catch (const SqlError&) {
        // Rows read before the error are dropped too, so a failed read lists nothing.
        found.clear();
    }
    return found;
}

int FormulaLookup::numberOf(const QString& entry) {
    return static_cast<int>(TypedNumber::valueOf(entry.left(2)));
}

QString FormulaLookup::saleTrack(const QString& code, long long accno) const {
    const QString none = "Track   :  0 ( 0 )";
    try {
        // limit 2 is enough to tell one earlier sale from more than one.
        QSqlQuery query =
            database.run("select TP, Disc, dat from SaleTrack where itemcode = ? and accno = ? "
                         "limit 2",
                         {code, accno});
        if (!query.next())
            return none;
        const QString price = query.value(0).toString();
        const QString discount = query.value(1).toString();
        const QDate date = IsoDateText::parse(query.value(2).toString()).date;
        // A second row means more than one earlier sale, which shows as none too.
        if (query.next())
            return none;
        // The date shows as the day, a short month name and a two-digit year.
        return "Track   : " + price + " ( " + discount + " )    " + date.toString("dd-MMM-yy");
    } catch (const SqlError&) {
        return none;
    }
}
