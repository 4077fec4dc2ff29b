/*
 * Converts an item's stock between whole packs plus loose units and a single unit count. remove
 * and giveBack flatten a Level to units with units(), apply the quantity, and split the result
 * back through fromUnits. split serves the recount and uses Rounding's division instead. The pack
 * size normally comes from unitsPerPack(), which never returns less than 1.
 */
#include "base/StockArithmetic.h"

#include "base/Rounding.h"

long long StockArithmetic::unitsPerPack(const QVariant& unt) {
    // An empty or non-numeric QVariant converts to 0, so it also counts as one unit per pack.
    const long long value = unt.toLongLong();
    return value > 0 ? value : 1;
}

QString StockArithmetic::unitsPerPackSql(const QString& column) {
    // The casts make a text column compare as a number, and a null coalesces to 0, which then
    // yields 1.
    return QString("(case when coalesce(cast(%1 as bigint), 0) > 0 then cast(%1 as bigint) "
                   "else 1 end)")
        .arg(column);
}

long long StockArithmetic::units(const Level& level, long long unitsPerPack) {
    return level.stock * unitsPerPack + level.strp;
}

StockArithmetic::Level StockArithmetic::remove(const Level& level, long long unitsPerPack,
                                               long long quantity) {
    // Example, 10 per pack: {3, 4} is 34 units; removing 12 leaves 22, which is {2, 2}; removing
    // 40 leaves -6, which is {0, -6}.
    return fromUnits(units(level, unitsPerPack) - quantity, unitsPerPack);
}

StockArithmetic::Level StockArithmetic::giveBack(const Level& level, long long unitsPerPack,
                                                 long long quantity) {
    return fromUnits(units(level, unitsPerPack) + quantity, unitsPerPack);
}

StockArithmetic::Level StockArithmetic::split(double units, long long unitsPerPack) {
    const double perPack = double(unitsPerPack > 0 ? unitsPerPack : 1);
    return {Rounding::intDiv(units, perPack), Rounding::intMod(units, perPack)};
}

StockArithmetic::Level StockArithmetic::fromUnits(long long units, long long unitsPerPack) {
    if (units < 0)
        return {0, units};
    // A negative loose count left earlier is absorbed here: {0, -6} given back 10 is 4 units,
    // which is {0, 4}.
    return {units / unitsPerPack, units % unitsPerPack};
}
