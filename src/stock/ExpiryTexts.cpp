/*
 * Builds one UPDATE that rewrites Expiry's exp and ABC from Exp_Date, either for one item's rows
 * or for the whole table. The condition is placed in front of the fixed filters, so it must be
 * empty or end in "and".
 */
#include "stock/ExpiryTexts.h"

#include "data/Database.h"

namespace {

// Month names from the stored date's month number, as the texts have always been written.
const QString ExpText =
    "'1-' || substr('JanFebMarAprMayJunJulAugSepOctNovDec', "
    "3 * cast(strftime('%m', Exp_Date) as integer) - 2, 3) || '-' || strftime('%Y', Exp_Date)";
// For a stored date in March this gives that March's first day, matching the "1-Mar-…" text.
const QString AbcDate = "date(Exp_Date, 'start of month')";

} // namespace

// Rows whose Exp_Date strftime cannot read are skipped. Because "is not" compares nulls as values,
// rows with a null exp or ABC are rewritten, and rows already equal are not. Example: month 3
// takes substr from 3*3-2 = 7, giving "Mar".
QString ExpiryTexts::statement(const QString& condition) {
    return "update Expiry set exp = " + ExpText + ", ABC = " + AbcDate + " where " + condition +
           " strftime('%m', Exp_Date) is not null and (exp is not " + ExpText + " or ABC is not " +
           AbcDate + ")";
}

void ExpiryTexts::rebuildItem(const Database& db, const QString& itemcode) {
    db.run(statement("Itemcode = ? and"), {itemcode});
}

void ExpiryTexts::rebuildAll(const Database& db) {
    db.run(statement(QString()));
}
