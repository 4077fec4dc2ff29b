#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"

// A shop for the order list: three companies (one with a code beyond four digits) and their
// items, with average costs.
namespace OrderListShop {

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    db.run("insert into Company (SNO, Name) values (1, 'GSK'), (2, 'ABBOTT'), (12345, 'SEARLE')");
    db.run("insert into stock (Itemcode, itemname, Stock, strp, UNT, perpr, cmp) values "
           "('P100', 'PANADOL 500', 40, 3, 10, 12.5, 1), "
           "('A1', 'AMOXIL 250', 0, 0, 10, 45.25, 2), "
           "('A2', 'AMOXIL 500', 7, 0, NULL, 80, 2), "
           "('C1', 'CALPOL SYRUP', 12, 0, 1, 30.1, 1), "
           "('S1', 'SEARLE ITEM', 3, 0, 0, 9.99, 12345)");
    db.run("update info set valu='CITY PHARMACY' where Nbr=1");
    db.run("update info set valu='MAIN ROAD LAHORE' where Nbr=15");
}

} // namespace OrderListShop
