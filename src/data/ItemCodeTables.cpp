/*
 * Lists eighteen table and column pairs in a static array, so the returned span stays valid for
 * the program's whole run. The column names appear in varying case, as they are written here.
 */
#include "data/ItemCodeTables.h"

std::span<const ItemCodeTables::Column> ItemCodeTables::columns() {
    static constexpr Column list[] = {
        {"invoice", "Itemcode"},   {"StCard", "Itemcode"},     {"StockReturn", "Itemcode"},
        {"Expiry", "Itemcode"},    {"Return", "Itemcode"},     {"PerOrder", "Itemcode"},
        {"SaleTrack", "itemcode"}, {"YesterDay", "itemcode"},  {"PrintInv", "Itemcode"},
        {"PrintInv3", "itemcode"}, {"ChngStock", "code"},      {"chngstock2", "code"},
        {"Chngstock3", "code"},    {"LastInv", "code"},        {"Lastinv2", "code"},
        {"Lastinv3", "code"},      {"StockBatch", "Itemcode"}, {"BatchTake", "Itemcode"},
    };
    return list;
}
