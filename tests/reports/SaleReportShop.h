#pragma once

#include "ShopRows.h"
#include "TestWorkstation.h"

#include "data/Database.h"

#include <QDateTime>

// A small shop for the sale, invoice and customer reports, on 31 March 2026: areas 1 ("NORTH")
// and 2 ("SOUTH"); companies 1 and 2; customers 4, 1000 and 10001 (whose first four figures
// are 1000's); sale invoices 101 and 102 of March (102 saved with a time on the 10th), a return
// invoice -1 of the 12th, invoice 90 of March 2025 and 103 of April. Invoice 101 has a line
// sold 5 and returned 5.
namespace SaleReportShop {

inline const QDateTime Now(QDate(2026, 3, 31), QTime(18, 0));

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    ShopRows::writeHeadings(db);
    ShopRows::insert(db, "insert into Terr (sno, Area) values (?, ?)",
                     {{1, "NORTH"}, {2, "SOUTH"}});
    ShopRows::insert(db, "insert into Company (SNO, Name) values (?, ?)",
                     {{1, "abbott"}, {2, "GETZ PHARMA"}});
    ShopRows::insert(db,
                     "insert into customer (accno, Name, Address, City, Balance, Terr) "
                     "values (?, ?, ?, ?, ?, ?)",
                     {{4, "AKRAM TRADERS", "MALL ROAD", "LAHORE", 250.5, 1},
                      {1000, "CITY CLINIC", "CANAL VIEW", "LAHORE", -40.0, 1},
                      {10001, "BILAL MEDICOS", "SADDAR", "KARACHI", 0.0, 2}});
    ShopRows::insert(db, "insert into stock (Itemcode, itemname) values (?, ?)",
                     {{"P1", "PANADOL"}, {"B2", "BRUFEN SYRUP"}});
    ShopRows::insert(db,
                     "insert into invpar (invno, dat, Accno, Name, Address, Terr) "
                     "values (?, ?, ?, ?, ?, ?)",
                     {{101, "2026-03-02", 4, "AKRAM TRADERS", "MALL ROAD", 1},
                      {102, "2026-03-10 14:30:00", 10001, "BILAL MEDICOS", "SADDAR", 2},
                      {-1, "2026-03-12", 4, "AKRAM TRADERS", "MALL ROAD", 1},
                      {90, "2025-03-20", 1000, "CITY CLINIC", "CANAL VIEW", 1},
                      {103, "2026-04-01", 4, "AKRAM TRADERS", "MALL ROAD", 1}});
    ShopRows::insert(
        db,
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Disc, "
        "Net, Profit, cmp) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {{101, 1, "P1", "PANADOL", 10, 0, 10.0, 0.0, 100.0, 15.0, 1},
         {101, 2, "B2", "BRUFEN SYRUP", 5, 5, 10.0, 0.0, 50.0, 8.0, 2},
         {102, 1, "P1", "PANADOL", 4, 1, 10.5, 2.5, 40.0, 6.0, 1},
         {-1, 1, "P1", "PANADOL", 0, 3, 100.0, 0.0, 300.0, 45.0, 1},
         {90, 1, "B2", "BRUFEN SYRUP", 2, 0, 10.0, 0.0, 20.0, 3.0, 2},
         {103, 1, "P1", "PANADOL", 1, 0, 10.0, 0.0, 10.0, 1.0, 1}});
}

inline void open(TestWorkstation& ws) {
    ws.clock().set(Now);
    ws.createShop("sale reports", fill);
}

} // namespace SaleReportShop
