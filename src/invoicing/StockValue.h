#pragma once

class Database;

// The value of the stock at cost, kept in the assets row "Total Stock" (`code` '0').
class StockValue {
public:
    // Writes the total to the one "Total Stock" row, adding it when there is none; several
    // such rows are left alone. Errors pass to the caller as SqlError.
    static void post(const Database& db);
};
