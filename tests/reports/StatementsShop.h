#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"
#include "data/SettingsStore.h"

#include <QDate>
#include <QString>

// Sales, returns, purchases and a customer's account over March 2026, written straight into
// the tables, for the statements window.
//
// Today, 15 March: invoice 1 of customer 7 (1000 net of its discount, profit 150; 400 of it
// received), return invoice -1 of customer 7 (a line of 200 back, profit 30) and its `Return`
// row (amount 200 and profit 30, already net of its discount share of 5). 10 March: invoice 2
// of customer 8 (paid in full) and invoice 3 of customer 8 (99 of 100 received). 12 March of
// the year before: invoice 4 of customer 7, nothing received. 27 February: invoice 5.
// Purchases on cards 1 (today) and 2 (the 10th) and 3 (February); purchase returns on the
// 10th and in February.
// Customer 7's account: 1000 on 20 February, 300 paid on the 5th, a bill of 500 on the 12th,
// 400 paid today: 800 now. Customers 20 and 21 share account number 30.
namespace StatementsShop {

inline const QDate Today(2026, 3, 15);

inline void addHeader(const Database& db, long long invno, const QDate& date, long long accno,
                      const QString& name, double billTotal, double received, double dsc = 0) {
    db.run("insert into invpar (invno, dat, Accno, Name, Address, City, DSC, BillTot, Rec, Sid, "
           "compN) values (?, ?, ?, ?, ?, 'LAHORE', ?, ?, ?, 1, '[ COUNTER-1 ]')",
           {invno, date.toString(Qt::ISODate), accno, name, accno == 7 ? "MAIN ROAD" : "MALL ROAD",
            dsc, billTotal, received});
}

// One invoice line; `sepd` is its share of the over-all discount.
inline void addLine(const Database& db, long long invno, int nbr, const QString& code,
                    const QString& item, double qty, double ret, double net, double profit,
                    double sepd = 0) {
    db.run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Net, "
           "Profit, sepd, totsal, totprof) values (?, ?, ?, ?, ?, ?, 100, ?, ?, ?, ?, ?)",
           {invno, nbr, code, item, qty, ret, net, profit, sepd, net - sepd, profit - sepd});
}

inline void addPurchase(const Database& db, const QString& table, long long card, int sno,
                        const QString& date, const QString& item, double stock, double bonus,
                        double total) {
    db.run("insert into " + table +
               " (Nbr, sno, dat, Party, Name, Itemcode, itemname, Stock, Bonus, per, stax, Disc, "
               "Total) values (?, ?, ?, 1, 'GSK', ?, ?, ?, ?, 10, 1, 2, ?)",
           {card, sno, date, "C" + item.left(3), item, stock, bonus, total});
}

inline void addEntry(const Database& db, long long accno, int nbr, const QString& date,
                     double current, double debit, double balance) {
    db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, invno) "
           "values (?, ?, ?, ?, ?, 0, ?, ?, 0)",
           {accno, nbr, date, QString("entry %1").arg(nbr), current, debit, balance});
}

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    const SettingsStore settings(db);
    settings.write(1, "CITY PHARMACY");
    settings.write(15, "Shop Address");
    settings.write(16, "Tel 1234");
    db.run("insert into customer (accno, Name, Address, City, Balance) values"
           " (7, 'AKRAM TRADERS', 'MAIN ROAD', 'LAHORE', 800),"
           " (8, 'NADEEM', 'CANAL ROAD', 'KARACHI', 0),"
           " (30, 'FIRST', 'A', 'B', 0), (30, 'SECOND', 'C', 'D', 0)");

    addHeader(db, 1, Today, 7, "AKRAM TRADERS", 1000, 400, 10);
    addLine(db, 1, 1, "P1", "PANADOL", 6, 0, 610, 95, 10);
    addLine(db, 1, 2, "B1", "BRUFEN", 4, 0, 400, 65, 0);
    addHeader(db, -1, Today, 7, "AKRAM TRADERS", 200, 0);
    addLine(db, -1, 1, "P1", "PANADOL", 0, 2, 200, 30);
    db.run("insert into Return (invno, dat, Accno, Name, Itemcode, itemname, Qty, Amount, Prof, "
           "sepd) values (-1, ?, 7, 'AKRAM TRADERS', 'P1', 'PANADOL', 2, 200, 30, 5)",
           {Today.toString(Qt::ISODate)});

    addHeader(db, 2, QDate(2026, 3, 10), 8, "NADEEM", 500, 500);
    addLine(db, 2, 1, "O1", "ORS", 5, 5, 0, 20);
    addLine(db, 2, 2, "V1", "VITAMIN C", 5, 0, 500, 50);
    addHeader(db, 3, QDate(2026, 3, 10), 8, "NADEEM", 100, 99);
    addLine(db, 3, 1, "O1", "ORS", 1, 0, 100, 10);
    addHeader(db, 4, QDate(2025, 3, 12), 7, "AKRAM TRADERS", 300, 0);
    addLine(db, 4, 1, "O1", "ORS", 3, 0, 300, 30);
    addHeader(db, 5, QDate(2026, 2, 27), 8, "NADEEM", 700, 0);
    addLine(db, 5, 1, "O1", "ORS", 7, 0, 700, 70);

    addPurchase(db, "StCard", 1, 1, "2026-03-15", "PANADOL", 10, 2, 1000);
    addPurchase(db, "StCard", 2, 1, "2026-03-10", "BRUFEN", 5, 0, 450.5);
    addPurchase(db, "StCard", 3, 1, "2026-02-10", "ORS", 50, 5, 900);
    addPurchase(db, "StockReturn", 1, 1, "2026-03-10", "BRUFEN", 1, 0, 90.25);
    addPurchase(db, "StockReturn", 2, 1, "2026-03-12", "PANADOL", 2, 0, 200);
    addPurchase(db, "StockReturn", 3, 1, "2026-02-10", "ORS", 5, 0, 90);

    addEntry(db, 7, 1, "2026-02-20", 1000, 0, 1000);
    addEntry(db, 7, 2, "2026-03-05", 0, 300, 700);
    addEntry(db, 7, 3, "2026-03-12", 500, 0, 1200);
    addEntry(db, 7, 4, "2026-03-15", 0, 400, 800);
}

inline void openShop(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, {10, 30}));
    ws.createShop("statements", fill);
}

} // namespace StatementsShop
