#pragma once

#include <QString>

class Database;

// The value of the stock at cost, kept in the balance sheet's one stock row: "Total Stock"
// (`code` '0') as the invoice save adds it, or "STK" as the balance sheet's refresh writes it.
class StockValue {
public:
    // Writes the total to the one stock row, adding "Total Stock" when there is none; several
    // such rows are left alone. Errors pass to the caller as SqlError.
    static void post(const Database& db);
    // The stock rows' rowids, found through the index on `Code`.
    static QString stockRowsStatement();
};
