#include "books/StockRecount.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/WriteTransaction.h"

namespace {

// Each sum stands alone, so a movement row with an empty loose count or pack size takes away
// only its own part: added in SQL, one empty sum would empty the total and the recount would
// lose every purchase of the item.
const char* const RecountFindItem =
    "select rowid, UNT, opstock, opstrp from stock where Itemcode=? order by rowid limit 1";
// The four sums in one statement, each over its own index (the invoice's covers
// the sums). An aggregate over no rows still gives its one row, of empty sums. A card line
// whose `UNT` is empty or 0 counts one unit to a pack, as the items do.
QString cardSums(const char* table) {
    const QString units = StockArithmetic::unitsPerPackSql("UNT");
    return QString("(select sum(Stock*%1) packs, sum(strp) loose, sum(Bonus*%1) bonus from %2 "
                   "where Itemcode=?)")
        .arg(units, table);
}

QString recountMovementSums() {
    return "select c.packs, c.loose, c.bonus, r.packs, r.loose, r.bonus, i.sold, i.returned from " +
           cardSums("StCard") + " c, " + cardSums("StockReturn") +
           " r, (select sum(Qty) sold, sum(Ret) returned from invoice where Itemcode=?) i";
}
const char* const RecountWriteRow =
    "update stock set Stock=?, strp=?, UNTSale=?, Track=0 where rowid=?";
const char* const RecountWriteRowWithPack =
    "update stock set Stock=?, strp=?, UNTSale=?, Track=0, UNT=? where rowid=?";

double recountSumOf(const QVariantList& row, int column) {
    return row.size() > column ? row[column].toDouble() : 0.0;
}

bool recountBlank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

bool StockRecount::recount(const QString& code) {
    const Database db(session);
    WriteTransaction transaction(db);
    const std::optional<QVariantList> item = db.firstRow(RecountFindItem, {code});
    if (!item)
        return false;
    recountRow(item->at(0).toLongLong(), code, item->at(1), {item->at(2), item->at(3)});
    transaction.commit();
    return true;
}

void StockRecount::recountRow(long long rowid, const QString& code, const QVariant& unt,
                              const Opening& opening) {
    const Counted counted = count(movementsOf(code), unt, opening);
    const Database db(session);
    if (counted.packReset)
        db.run(RecountWriteRowWithPack, {counted.level.stock, counted.level.strp, counted.untSale,
                                         counted.unitsPerPack, rowid});
    else
        db.run(RecountWriteRow, {counted.level.stock, counted.level.strp, counted.untSale, rowid});
    BatchStock(db).reconcile(code, "Stock recount");
}

StockRecount::Movements StockRecount::movementsOf(const QString& code) {
    const QVariantList sums = Database(session)
                                  .firstRow(recountMovementSums(), {code, code, code})
                                  .value_or(QVariantList());
    Movements moved;
    moved.purchased = recountSumOf(sums, 0) + recountSumOf(sums, 1) - recountSumOf(sums, 3) -
                      recountSumOf(sums, 4);
    moved.bonus = recountSumOf(sums, 2) - recountSumOf(sums, 5);
    moved.sold = recountSumOf(sums, 6);
    moved.returned = recountSumOf(sums, 7);
    return moved;
}

QString StockRecount::movementsStatement() {
    return recountMovementSums();
}

StockRecount::Counted StockRecount::count(const Movements& moved, const QVariant& unt,
                                          const Opening& opening) {
    Counted counted;
    counted.unitsPerPack = StockArithmetic::unitsPerPack(unt);
    counted.packReset = recountBlank(unt) || unt.toDouble() == 0;
    const double units = moved.purchased + moved.bonus +
                         double(counted.unitsPerPack) * opening.packs.toDouble() +
                         opening.loose.toDouble() - moved.sold + moved.returned;
    counted.level = StockArithmetic::split(units, counted.unitsPerPack);
    counted.untSale = static_cast<long long>(Rounding::rounded(moved.sold - moved.returned));
    return counted;
}
