/*
 * Stores stock card and purchase return lines for the card view tests. StoredCardLine holds one
 * line's values, with defaults for every field. storeCardLine writes a line into StCard, or into
 * the table it is given, under the next serial number of its card. fillCardViewShop opens the
 * stock shop and stores every card and return from a single line value, changing only the fields
 * that differ between calls.
 */
#pragma once

#include "StockShop.h"

// One stored line of a stock card or purchase return, as the view reads it.
struct StoredCardLine {
    long long number = 1;
    QString date = "2026-03-10";
    long long party = 5;
    QString code = "P100";
    QString name = "Panadol 500";
    double price = 100;
    long long quantity = 10;
    double discount = 0;
    double total = 1000;
    long long bonus = 0;
    double companyDiscount = 0;
    double retail = 120;
    double tax = 0;
    long long company = 1;
};

inline void storeCardLine(const Database& db, const StoredCardLine& line,
                          const QString& table = "StCard") {
    // The serial is one more than the lines already stored under this Nbr, so card 5's first line
    // gets sno 1 and its second gets sno 2.
    const long long sno =
        db.value("select count(*) from " + table + " where Nbr=?", {line.number}).toLongLong() + 1;
    // Name is always stored empty, Batch always 'B1', Stock 0, UNT 10 and per 0; tests that need
    // another batch update the row afterwards.
    db.run("insert into " + table +
               " (Nbr, sno, dat, Party, Name, Itemcode, itemname, Batch, TP, Retail, stax, Disc, "
               "cdisc, Stock, strp, UNT, Bonus, Total, per, cmp) values (?, ?, ?, ?, '', ?, ?, "
               "'B1', ?, ?, ?, ?, ?, ?, 0, 10, ?, ?, 0, ?)",
           {line.number, sno, line.date, line.party, line.code, line.name, line.price, line.retail,
            line.tax, line.discount, line.companyDiscount, line.quantity, line.bonus, line.total,
            line.company});
}

// Cards 1, 2 and 5 (5 of two lines, on 12 March), card 3 emptied (never stored), returns 1
// and 7.
inline void fillCardViewShop(TestWorkstation& ws) {
    openStockShop(ws);
    const Database db = ws.db();
    StoredCardLine line;
    storeCardLine(db, line);
    line.number = 2;
    line.date = "2026-03-11";
    line.party = 6;
    storeCardLine(db, line);
    line.number = 5;
    line.date = "2026-03-12";
    line.party = 77; // no such party
    storeCardLine(db, line);
    // The line keeps card 5's number, date and party 77, so this becomes card 5's second line.
    line.code = "A1";
    line.name = "Amoxil 250";
    line.company = 42; // no such company
    line.retail = 0;
    line.total = 250.5;
    storeCardLine(db, line);
    // A fresh line, so the returns take the defaults rather than card 5's changed fields.
    StoredCardLine returned;
    returned.number = 1;
    returned.total = 300;
    storeCardLine(db, returned, "StockReturn");
    returned.number = 7;
    storeCardLine(db, returned, "StockReturn");
}
