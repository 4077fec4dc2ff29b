/*
 * Looks up `stock` rows for the stock entry form by a name prefix or an exact code, within one
 * company when asked, and copies each row into a CardItem by column position. The two text helpers
 * give the form's captions for stock and company. A failing statement gives an empty list instead
 * of an error.
 */
#include "stock/CardItem.h"

#include "data/Database.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

QString CardItem::stockText() const {
    // For 12 packs and 5 loose units this gives "Stock   : 12 + 5".
    return "Stock   : " + QString::number(packs) + " + " + QString::number(loose);
}

QString CardItem::companyText() const {
    return companyName.isEmpty() ? QString("No Company") : companyName;
}

QList<CardItem> CardItem::find(const Database& db, const QString& typed, int company) {
    // As the invoice's lookup: both conditions read an index, and sorting by an expression
    // keeps the name order from steering the engine into walking the whole name index.
    // lower() orders as the columns compare, on either engine.
    QString sql = "select stock.Itemcode, stock.itemname, stock.TradePrice, stock.Retail, "
                  "stock.cdisc, stock.Disc, stock.stax, stock.Stock, stock.strp, stock.UNT, "
                  "stock.cmp, Company.Name, stock.Batch, stock.Loc from stock "
                  "left join Company on stock.cmp = Company.SNO "
                  "where (stock.itemname like ? escape '\\' or stock.Itemcode = ?)";
    // The typed text is bound twice: once as a LIKE prefix pattern for the name, matched with the
    // backslash escape named in the statement, and once unchanged for the exact code match.
    QVariantList params{LikePattern::startingWith(typed), typed};
    // A company of 0 or below adds no condition, so every company's items are returned.
    if (company > 0) {
        sql += " and stock.cmp = ?";
        params << company;
    }
    // The ordering is appended after the optional company condition because it has to close the
    // statement.
    sql += " order by lower(stock.itemname)";
    QList<CardItem> found;
    try {
        QSqlQuery query = db.run(sql, params);
        while (query.next()) {
            CardItem item;
            // The indexes follow the select list, so a column added to the statement needs every
            // later index shifted.
            item.code = query.value(0).toString();
            item.name = query.value(1).toString();
            item.tradePrice = query.value(2).toDouble();
            item.retail = query.value(3).toDouble();
            item.companyDiscount = query.value(4).toDouble();
            item.discount = query.value(5).toDouble();
            item.salesTax = query.value(6).toDouble();
            item.packs = query.value(7).toLongLong();
            item.loose = query.value(8).toLongLong();
            item.units = query.value(9).toString();
            item.company = query.value(10).toString();
            item.companyName = query.value(11).toString();
            item.batch = query.value(12).toString();
            item.shelf = query.value(13).toString();
            found << item;
        }
    } catch (const SqlError&) {
        // Rows read before a failure are dropped, so the caller gets either every row or none.
        found.clear();
    }
    return found;
}
