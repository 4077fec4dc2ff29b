#include "invoicing/StockRecount.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/WriteTransaction.h"

namespace {

// Each sum stands alone, so a movement row with an empty loose count or pack size takes away
// only its own part: added in SQL, one empty sum would empty the total and the recount would
// lose every purchase of the item.
const char* const FindItem =
    "select rowid, UNT, opstock from stock where Itemcode=? order by rowid limit 1";
// The four sums in one statement, each over its own index (the invoice's covers
// the sums). An aggregate over no rows still gives its one row, of empty sums. A card line
// whose `UNT` is empty or 0 counts one unit to a pack, as the items do.
const char* const MovementSums =
    "select c.packs, c.loose, c.bonus, r.packs, r.loose, r.bonus, i.sold, i.returned from "
    "(select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)) packs, sum(strp) loose, "
    "sum(Bonus*max(cast(coalesce(UNT,0) as integer),1)) bonus from StCard where Itemcode=?) c, "
    "(select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)) packs, sum(strp) loose, "
    "sum(Bonus*max(cast(coalesce(UNT,0) as integer),1)) bonus from StockReturn "
    "where Itemcode=?) r, "
    "(select sum(Qty) sold, sum(Ret) returned from invoice where Itemcode=?) i";
const char* const WriteRow = "update stock set Stock=?, strp=?, UNTSale=?, Track=0 where rowid=?";
const char* const WriteRowWithPack =
    "update stock set Stock=?, strp=?, UNTSale=?, Track=0, UNT=? where rowid=?";

double sumOf(const QVariantList& row, int column) {
    return row.size() > column ? row[column].toDouble() : 0.0;
}

bool blank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

bool StockRecount::recount(const QString& code) {
    const Database db(session);
    WriteTransaction transaction(db);
    const std::optional<QVariantList> item = db.firstRow(FindItem, {code});
    if (!item)
        return false;
    recountRow(item->at(0).toLongLong(), code, item->at(1), item->at(2));
    transaction.commit();
    return true;
}

void StockRecount::recountRow(long long rowid, const QString& code, const QVariant& unt,
                              const QVariant& opstock) {
    const Counted counted = count(movementsOf(code), unt, opstock);
    const Database db(session);
    if (counted.packReset)
        db.run(WriteRowWithPack, {counted.level.stock, counted.level.strp, counted.untSale,
                                  counted.unitsPerPack, rowid});
    else
        db.run(WriteRow, {counted.level.stock, counted.level.strp, counted.untSale, rowid});
}

StockRecount::Movements StockRecount::movementsOf(const QString& code) {
    const QVariantList sums =
        Database(session).firstRow(MovementSums, {code, code, code}).value_or(QVariantList());
    Movements moved;
    moved.purchased = sumOf(sums, 0) + sumOf(sums, 1) - sumOf(sums, 3) - sumOf(sums, 4);
    moved.bonus = sumOf(sums, 2) - sumOf(sums, 5);
    moved.sold = sumOf(sums, 6);
    moved.returned = sumOf(sums, 7);
    return moved;
}

QString StockRecount::movementsStatement() {
    return QString::fromLatin1(MovementSums);
}

StockRecount::Counted StockRecount::count(const Movements& moved, const QVariant& unt,
                                          const QVariant& opstock) {
    Counted counted;
    counted.unitsPerPack = StockArithmetic::unitsPerPack(unt);
    counted.packReset = blank(unt) || unt.toDouble() == 0;
    const double units = moved.purchased + moved.bonus +
                         double(counted.unitsPerPack) * opstock.toDouble() - moved.sold +
                         moved.returned;
    counted.level = StockArithmetic::split(units, counted.unitsPerPack);
    counted.untSale = static_cast<long long>(Rounding::rounded(moved.sold - moved.returned));
    return counted;
}
