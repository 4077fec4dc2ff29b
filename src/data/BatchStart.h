#pragma once

#include <QString>

class Database;

// Where the stock held in batches starts for a shop that had none: each item's stock as one
// batch, the item's current batch and expiry, so the batches add up to the item's packs and
// loose units from the first day.
class BatchStart {
public:
    static void fromItems(const Database& db);
    // The statement that does it, for a command that runs a list of statements.
    static QString statement();
};
