/*
 * Builds the stock and prices panel from an ItemRecord: units in stock, unit cost and retail
 * rounded to two decimals, units and pack text, location, and a warning for a batch that expires
 * soon. Item-derived values are filled by of, which sets known; the text methods show only
 * captions while known is false.
 */
#include "invoicing/ItemInformation.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "invoicing/ItemRecord.h"

namespace {

// "May-2024" of a stored date ("2024-05-31") or of the month text ("1-May-2024").
QString monthOf(const QString& stored) {
    // Tries the stored ISO date first and then the day-month-year text; when neither parses, the
    // text is returned as stored.
    const IsoDateText iso = IsoDateText::parse(stored);
    QDate date = iso.date;
    if (!date.isValid())
        date = QDate::fromString(stored.trimmed(), "d-MMM-yyyy");
    return date.isValid() ? date.toString("MMM-yyyy") : stored;
}

} // namespace

QString ItemInformation::stockText() const {
    return known ? "Stock  :" + QString::number(unitsInStock) : "Stock    :";
}

QString ItemInformation::costText() const {
    return known ? Rounding::formatted(unitCost, 2) : QString();
}

QString ItemInformation::retailText() const {
    return known ? Rounding::formatted(unitRetail, 2) : QString();
}

ItemInformation ItemInformation::of(const Database& db, const ItemRecord& item, const QDate& today,
                                    ExpirySource source) {
    ItemInformation info;
    info.known = true;
    info.unitsInStock = item.unitsInStock();
    // Only whole packs decide this, so loose units in stock do not clear the red stock line.
    info.outOfStock = item.packs <= 0;
    info.unitCost = Rounding::formattedValue(item.unitCost(), 2);
    info.unitRetail = Rounding::formattedValue(item.unitRetail(), 2);
    info.unitsText = "Units :  (" + item.storedUnitsText + ")   Pack :" + item.pack;
    // An empty location is shown as a placeholder word.
    info.location = item.location.isEmpty() ? QString("Uknown") : item.location;
    info.expiryWarning = expiryWarningOf(db, item.code, today, source);
    return info;
}

QString ItemInformation::expiryWarningOf(const Database& db, const QString& code,
                                         const QDate& today, ExpirySource source) {
    try {
        // The first batch that expires before three months from today, expired ones too.
        QSqlQuery query = db.run("select Batch, Qty, Exp_Date, exp from Expiry "
                                 "where Itemcode = ? and Exp_Date < ? limit 1",
                                 {code, IsoDateText::of(today.addMonths(3))});
        if (!query.next())
            return {};
        // DateColumn reads Exp_Date; TextColumn reads the exp column.
        const int dateColumn = source == ExpirySource::DateColumn ? 2 : 3;
        return "Batch : " + query.value(0).toString() + ",   Qty: " + query.value(1).toString() +
               ",   Exp Date : " + monthOf(query.value(dateColumn).toString());
    } catch (const SqlError&) {
        return {};
    }
}
