/*
 * Reads one stock row into an ItemRecord; the value indices in fromRow must follow the order of
 * the columns list, with the joined company name as column 13.
 */
#include "invoicing/ItemRecord.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

std::optional<double> optionalNumber(const QVariant& value) {
    // Null or blank gives no value, so a never-set tax or fixed discount stays apart from a stored
    // zero.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

QString ItemRecord::columns() {
    return "stock.Itemcode, stock.itemname, stock.stp, stock.UNT, stock.stax, stock.Stock, "
           "stock.strp, stock.perpr, stock.Pack, stock.Retail, stock.Loc, stock.Fdisc, "
           "stock.cmp";
}

ItemRecord ItemRecord::fromRow(const QSqlQuery& row, bool withCompany) {
    ItemRecord item;
    item.code = row.value(0).toString();
    item.name = row.value(1).toString();
    item.packPrice = row.value(2).toDouble();
    // A non-numeric or empty UNT reads as 0 here, which the unit helpers then treat as one unit to
    // a pack.
    item.storedUnits = row.value(3).toInt();
    item.storedUnitsText = row.value(3).toString();
    item.packTax = optionalNumber(row.value(4));
    item.packs = row.value(5).toLongLong();
    item.looseUnits = row.value(6).toLongLong();
    item.packCost = row.value(7).toDouble();
    item.pack = row.value(8).toString();
    item.packRetail = row.value(9).toDouble();
    item.location = row.value(10).toString();
    item.fixedDiscount = optionalNumber(row.value(11));
    item.company = row.value(12).toInt();
    // Column 13 exists only when the statement joined Company after the item columns.
    if (withCompany)
        item.companyName = row.value(13).toString();
    return item;
}
