#pragma once

class Database;

// The value of the stock at cost, packs and loose units of every item, kept as a running
// total by triggers on `stock`: an invoice save posts it, and summing every item there cost
// more than the rest of the save on a shop of a few thousand items. The balance sheet's
// refresh takes the same figure afresh, so its stock row never depends on who wrote it last.
// The total is taken afresh from the items whenever the file is prepared and at day start,
// so the sub-cent drift of repeated additions never lasts.
class StockValueTotal {
public:
    // Adds the total's table and triggers when missing and takes the total afresh. A file
    // that cannot be written (old data) is left alone; total() then sums the items.
    static void ensure(const Database& db);
    // Takes the total afresh from the items and returns it.
    static double recount(const Database& db);
    // The kept total; the items' sum when the file has no kept total.
    static double total(const Database& db);
    // The items' value summed afresh.
    static double sum(const Database& db);
};
