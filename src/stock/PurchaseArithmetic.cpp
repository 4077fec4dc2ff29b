/*
 * Pure functions over a Bought line, built on packCost; storedCost inverts lineNet, and
 * averageWithout inverts averageAfter.
 */
#include "stock/PurchaseArithmetic.h"

#include "base/Rounding.h"

namespace PurchaseArithmetic {

double packCost(const Bought& line) {
    const double paid = line.packs + line.looseShare();
    const double received = paid + line.bonus;
    if (received == 0)
        return 0;
    // 10 paid and 2 bonus packs at trade 100 less 10% cost 0.9 × 100 × 10 / 12 = 75 a pack. With
    // tax 5, lineNet is 960, and storedCost gives 960 / 12 − 5 = 75 back.
    return (1 - line.discount / 100) * line.trade * paid / received;
}

double lineNet(const Bought& line) {
    return (line.packs + line.bonus + line.looseShare()) * (packCost(line) + line.salesTax);
}

double storedCost(double net, const Bought& line) {
    const double received = line.packs + line.looseShare() + line.bonus;
    if (received == 0)
        return 0;
    return net / received - line.salesTax;
}

double bonusPrice(double trade, double paid, double divisor) {
    if (divisor == 0)
        return 0;
    return Rounding::formattedValue(trade * paid / divisor, 2);
}

// Holding 20 at 60, that line gives (75 × 12 + 20 × 60) / 32 = 65.625, and averageWithout(20,
// 65.625) returns (2100 − 900) / 20 = 60.
double averageAfter(double held, double average, const Bought& line) {
    const double cost = packCost(line);
    if (held <= 0)
        return cost;
    // The loose units count in the divisor only.
    return (cost * (line.packs + line.bonus) + held * average) /
           (line.packs + held + line.looseShare() + line.bonus);
}

double averageWithout(double held, double average, const Bought& line) {
    if (held <= 0)
        return packCost(line);
    return (average * (line.packs + held + line.looseShare() + line.bonus) -
            packCost(line) * (line.packs + line.bonus)) /
           held;
}

StockArithmetic::Level normalised(double packs, double loose, long long unitsPerPack) {
    // 35 units at 10 a pack give 3 packs and 5 loose; −5 units give 0 packs and −5 loose.
    const auto units = static_cast<long long>(Rounding::rounded(packs * unitsPerPack + loose));
    // Whole packs by integer division; the remainder keeps the sign of the units.
    return {units / unitsPerPack, units % unitsPerPack};
}

QString money(double value) {
    return Rounding::formatted(value, 2);
}

} // namespace PurchaseArithmetic
