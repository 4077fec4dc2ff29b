#pragma once

#include <QVariant>

// An item's stock is kept as whole packs (`Stock`) and loose units (`strp`); every change
// of stock goes through units so that packs and loose units stay consistent.
class StockArithmetic {
public:
    struct Level {
        long long stock = 0; // packs
        long long strp = 0;  // loose units; negative when more was sold than held
        bool operator==(const Level&) const = default;
    };

    // Units to a pack: a `UNT` that is empty, 0 or below counts one.
    static long long unitsPerPack(const QVariant& unt);
    // The same rule in a statement, over the column `column`.
    static QString unitsPerPackSql(const QString& column);
    static long long units(const Level& level, long long unitsPerPack);
    // After selling `quantity` units: whole packs and the remainder; when the units run
    // out, no packs and the shortfall as a negative loose count.
    static Level remove(const Level& level, long long unitsPerPack, long long quantity);
    static Level giveBack(const Level& level, long long unitsPerPack, long long quantity);
    // The recount's division of a unit count (StockRecount): both numbers rounded to whole ones
    // first (halves to even), the packs truncated toward zero and the loose units with the
    // sign of the count, so -25 units of 10 are -2 packs and -5 loose.
    static Level split(double units, long long unitsPerPack);

private:
    static Level fromUnits(long long units, long long unitsPerPack);
};
