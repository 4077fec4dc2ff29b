#pragma once

#include "ShopRows.h"
#include "TestWorkstation.h"

#include "data/Database.h"

#include <QStringList>

// A small shop for the salesman sale report. Salesmen 1 ("ASLAM") and 2 ("BILAL"); areas 1
// ("NORTH") and 100001 ("FAR EAST"), companies 25000 ("GSK") and 250000 ("ABBOTT"), whose
// codes share their first five characters. Salesman 1's invoices: 201 (2 May 2024, area 1,
// an over-all discount of 50) with two equal lines of P1 and a line of B2; 202 (20 May, area
// 100001) with P1 and X9, an item gone from stock; 203 (30 April) a counter sale without a
// customer row; 204 (10 May 2023), a May of another year. Salesman 2 has invoice 205. P1 has
// two stock rows (two batches) in company 25000, group "A"; B2 is company 250000's, group "C".
namespace SalesmanShop {

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    ShopRows::writeHeadings(db);

    ShopRows::insert(db, "insert into Salesman (SID, Name, Address) values (?, ?, ?)",
                     {{1, "ASLAM", "GULBERG"}, {2, "BILAL", "MODEL TOWN"}});
    ShopRows::insert(db, "insert into Terr (sno, Area) values (?, ?)",
                     {{1, "NORTH"}, {100001, "FAR EAST"}});
    ShopRows::insert(db, "insert into customer (accno, Name, Terr) values (?, ?, ?)",
                     {{11, "AKRAM TRADERS", 1}, {12, "EAST MEDICOS", 100001}});
    ShopRows::insert(db, "insert into Company (SNO, Name) values (?, ?)",
                     {{25000, "GSK"}, {250000, "ABBOTT"}});
    ShopRows::insert(db,
                     "insert into stock (Itemcode, itemname, TradePrice, cmp, Grop, Batch) "
                     "values (?, ?, ?, ?, ?, ?)",
                     {{"P1", "PANADOL", 10.0, 25000, "A", "B1"},
                      {"P1", "PANADOL", 10.0, 25000, "A", "B2"},
                      {"B2", "BRUFEN SYRUP", 50.0, 250000, "C", "B1"}});
    ShopRows::insert(
        db, "insert into invpar (invno, dat, Accno, Name, DSC, Sid) values (?, ?, ?, ?, ?, ?)",
        {{201, "2024-05-02", 11, "AKRAM TRADERS", 50.0, 1},
         {202, "2024-05-20", 12, "EAST MEDICOS", 0.0, 1},
         {203, "2024-04-30", 1, "COUNTER SALE", 0.0, 1},
         {204, "2023-05-10", 11, "AKRAM TRADERS", 0.0, 1},
         {205, "2024-05-09", 11, "AKRAM TRADERS", 0.0, 2}});
    ShopRows::insert(
        db,
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, TradePrice, Bonus, Net) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        {{201, 1, "P1", "PANADOL", 2, 10.0, 1, 20.0},
         {201, 2, "P1", "PANADOL", 2, 10.0, 1, 20.0},
         {201, 3, "B2", "BRUFEN SYRUP", 1, 50.0, 0, 50.0},
         {202, 1, "P1", "PANADOL", 5, 10.0, 0, 50.0},
         {202, 2, "X9", "SYRINGE 5CC", 3, 20.0, QVariant(), 60.0},
         {203, 1, "B2", "BRUFEN SYRUP", 2, 50.0, 0, 100.0},
         {204, 1, "P1", "PANADOL", 7, 10.0, 0, 70.0},
         {205, 1, "P1", "PANADOL", 100, 10.0, 0, 1000.0}});
}

inline QStringList rowsOf(TestWorkstation& ws, const QString& sql,
                          const QVariantList& values = {}) {
    QStringList found;
    for (const QVariantList& row : ws.db().rows(sql, values)) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        found << cells.join('|');
    }
    return found;
}

} // namespace SalesmanShop
