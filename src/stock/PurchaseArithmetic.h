#pragma once

#include "base/StockArithmetic.h"

#include <QString>

// The figures of a purchase: what a pack cost, what a line comes to, and how an item's
// average cost and its packs and loose units follow a purchase.
namespace PurchaseArithmetic {

// What one line bought: paid packs, bonus packs and loose units, at a trade price less a
// discount percent, with sales tax on every pack. The order is the card line's.
struct Bought {
    double packs = 0;
    double bonus = 0;
    double loose = 0;
    double unitsPerPack = 1;
    double trade = 0;
    double discount = 0; // percent
    double salesTax = 0;

    // Loose units as a share of a pack; an empty or zero `UNT` counts as one unit a pack.
    double looseShare() const { return loose / (unitsPerPack > 0 ? unitsPerPack : 1); }
};

// Cost of a pack: the discounted trade value of the paid packs and loose units spread over
// everything received, bonus included.
double packCost(const Bought& line);
// The line's net: every pack received at its cost plus its sales tax.
double lineNet(const Bought& line);
// `per` of a stored line: its net spread over what was received, less the tax.
double storedCost(double net, const Bought& line);
// The bonus price of a first purchase with bonus: the trade price over paid and bonus packs.
double bonusPrice(double trade, double paid, double divisor);

// An item's average cost after a purchase, with `held` packs in stock at `average` before it.
double averageAfter(double held, double average, const Bought& line);
// The average cost before `line` was bought, from the average after it, with `held` packs
// in stock without the line: the exact inverse of averageAfter. Where the purchase replaced
// the average (nothing was held), the line's pack cost stays.
double averageWithout(double held, double average, const Bought& line);

// An amount as a card holds and prints it: two decimals, halves away from zero.
QString money(double value);

// Packs and loose units brought back to whole packs and fewer loose units than a pack holds.
StockArithmetic::Level normalised(double packs, double loose, long long unitsPerPack);

} // namespace PurchaseArithmetic
