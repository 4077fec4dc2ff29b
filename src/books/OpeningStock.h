#pragma once

class Database;

// The opening stock that a new start of the books carries forward: the packs in `opstock`
// and the loose units in `opstrp`, which the stock recount counts from, so a recount with no
// movements since gives every item the packs and loose units it had. One statement each,
// joining the caller's transaction.
class OpeningStock {
public:
    // Every item's present stock becomes its opening stock.
    static void carryForward(const Database& db);
    // Every item's present and opening stock, packs and loose units, becomes 0.
    static void makeZero(const Database& db);
};
