#include "invoicing/ItemLookup.h"

#include "data/LikePattern.h"
#include "data/SqlError.h"

QString ItemLookup::findStatement() {
    // Both conditions have an index (the columns compare without regard to case, as LIKE
    // does), so the engine reads the two short ranges instead of the whole table. The "+"
    // keeps the name order from steering it into walking the whole name index instead;
    // the few rows found are sorted afterwards.
    return "select " + ItemRecord::columns() +
           ", Company.Name from stock left join Company on stock.cmp = Company.SNO "
           "where stock.itemname like ? escape '\\' or stock.Itemcode = ? "
           "order by +stock.itemname";
}

QList<ItemRecord> ItemLookup::find(const QString& typed, int offset) const {
    return records(findStatement() + " limit ? offset ?",
                   {LikePattern::startingWith(typed), typed, PageRows, offset}, true);
}

std::optional<ItemRecord> ItemLookup::byCode(const QString& code) const {
    const QList<ItemRecord> found =
        records("select " + ItemRecord::columns() + " from stock where Itemcode = ? limit 2",
                {code}, false);
    if (found.size() != 1)
        return std::nullopt;
    return found.first();
}

std::optional<ItemRecord> ItemLookup::firstByCode(const QString& code) const {
    const QList<ItemRecord> found =
        records("select " + ItemRecord::columns() + " from stock where Itemcode = ? limit 1",
                {code}, false);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<ItemRecord> ItemLookup::ofFormula(int number) const {
    return records("select " + ItemRecord::columns() +
                       " from stock where form = ? order by stock.itemname",
                   {number}, false);
}

void ItemLookup::storePackCost(const QString& code, double packCost) const {
    database.run("update stock set perpr = ? where Itemcode = ?", {packCost, code});
}

void ItemLookup::storePackPrice(const QString& code, double packPrice) const {
    database.run("update stock set stp = ? where Itemcode = ?", {packPrice, code});
}

QList<ItemRecord> ItemLookup::records(const QString& sql, const QVariantList& params,
                                      bool withCompany) const {
    QList<ItemRecord> found;
    try {
        QSqlQuery query = database.run(sql, params);
        while (query.next())
            found << ItemRecord::fromRow(query, withCompany);
    } catch (const SqlError&) {
        found.clear();
    }
    return found;
}
