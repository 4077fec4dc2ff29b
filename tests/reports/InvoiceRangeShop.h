#pragma once

#include "ShopRows.h"
#include "TestWorkstation.h"

#include "data/Database.h"

// A small shop for the invoice-range reports: areas 1 ("NORTH") and 2, customers in each and
// one in area 3, which has no row; invoices 100 to 104, of which 101 and 102 are area 1's in
// the range 101 to 103. Their lines hold an item with two stock rows (P1), one gone from stock
// whose company has no row (X9), a bonus-only line of an item gone from stock (Z1), and empty
// tax and discount shares.
namespace InvoiceRangeShop {

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    ShopRows::writeHeadings(db);

    ShopRows::insert(db, "insert into Terr (sno, Area) values (?, ?)",
                     {{1, "NORTH"}, {2, "SOUTH"}});
    ShopRows::insert(db, "insert into customer (accno, Name, Terr) values (?, ?, ?)",
                     {{11, "AKRAM TRADERS", 1},
                      {12, "BILAL MEDICOS", 1},
                      {21, "SOUTH STORE", 2},
                      {30, "FAR AWAY", 3}});
    ShopRows::insert(db, "insert into Company (SNO, Name) values (?, ?)",
                     {{1, "gsk"}, {2, "ABBOTT"}});
    ShopRows::insert(db,
                     "insert into stock (Itemcode, itemname, TradePrice, cmp, Batch) "
                     "values (?, ?, ?, ?, ?)",
                     {{"P1", "PANADOL", 10.0, 1, "A"},
                      {"P1", "PANADOL", 11.0, 1, "B"},
                      {"B2", "BRUFEN SYRUP", 50.0, 2, "A"}});
    ShopRows::insert(db,
                     "insert into invpar (invno, dat, Accno, Name) values (?, '2024-05-09', ?, ?)",
                     {{100, 11, "AKRAM TRADERS"},
                      {101, 11, "AKRAM TRADERS"},
                      {102, 12, "BILAL MEDICOS"},
                      {103, 21, "SOUTH STORE"},
                      {104, 11, "AKRAM TRADERS"},
                      {105, 30, "FAR AWAY"}});
    ShopRows::insert(
        db,
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Disc, "
        "stax, Net, sepd, Bonus, BonRet, cmp) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {{100, 1, "P1", "PANADOL", 7, 0, 10.0, 0.0, 0.5, 73.5, 0.0, 0, 0, 1},
         {101, 1, "P1", "PANADOL", 10, 0, 10.0, 0.0, 0.5, 105.0, 5.0, 2, 0, 1},
         {101, 2, "B2", "BRUFEN SYRUP", 2, 0, 50.0, 10.0, 0.0, 90.0, 0.0, 0, 0, 2},
         {102, 1, "P1", "PANADOL", 5, 1, 10.0, 0.0, 0.5, 50.0, 0.0, 0, 1, 1},
         {102, 2, "X9", "SYRINGE 5CC", 3, 0, 20.0, QVariant(), QVariant(), 60.0, QVariant(), 0, 0,
          3},
         {102, 3, "Z1", "FREE SAMPLE", 0, 0, 30.0, 0.0, 0.0, 0.0, 0.0, 5, 0, 1},
         {103, 1, "P1", "PANADOL", 100, 0, 10.0, 0.0, 0.5, 1050.0, 0.0, 0, 0, 1},
         {104, 1, "B2", "BRUFEN SYRUP", 1, 0, 50.0, 0.0, 0.0, 50.0, 0.0, 0, 0, 2},
         {105, 1, "B2", "BRUFEN SYRUP", 1, 0, 50.0, 0.0, 0.0, 50.0, 0.0, 0, 0, 2}});
}

} // namespace InvoiceRangeShop
