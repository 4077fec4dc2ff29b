/*
 * Copies each item's present packs and loose units into its opening columns, or zeroes both and
 * empties StockBatch.
 */
#include "books/OpeningStock.h"

#include "data/Database.h"

void OpeningStock::carryForward(const Database& db) {
    db.run("update stock set opstock=Stock, opstrp=strp");
}

void OpeningStock::makeZero(const Database& db) {
    db.run("update stock set Stock=0, opstock=0, strp=0, opstrp=0");
    db.run("delete from StockBatch");
}
