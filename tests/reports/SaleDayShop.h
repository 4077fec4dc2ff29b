#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"
#include "data/SettingsStore.h"

#include <QDate>
#include <QList>
#include <QString>

// The sale invoices, returns and accounts of a few days of March 2026, written straight into
// the tables, for the daily sale summary and the daily invoicing record.
//
// Today, 15 March: invoice 1 of customer 7 (a line of 10 sold and 2 back, a line with a bonus
// unit), invoice 2 of customer 12 (a line of 1 sold and 3 back) and return invoice -1 of
// customer 7. 10 March: invoices 20 and 21 of customer 7 (a line back whole; over-all
// discount 5.50 on 21), return invoice -2 of customer 7 (discount 9) and invoice 22 of
// customer 10. 11 March: return invoice -3 alone. 27 February: invoice 4.
// Customer 7's account: 1000 on the 1st, 300 paid on the 5th, a bill of 500 with 200 paid on
// the 10th, 400 more on the 12th: 1400 now, 700 before the 10th.
namespace SaleDayShop {

inline const QDate Today(2026, 3, 15);
inline const QDate PartPaidDay(2026, 3, 10);
inline const QDate ReturnOnlyDay(2026, 3, 11);
inline const QDate NoSaleDay(2026, 3, 14);

struct Line {
    QString item;
    double qty = 0;
    double ret = 0;
    double tradePrice = 0;
    double disc = 0;
    double stax = 0;
    double per = 0;
    double net = 0;
    double profit = 0;
    double bonus = 0;
    double bonusReturned = 0;
};

inline void addInvoice(const Database& db, long long invno, const QDate& date, long long accno,
                       const QString& name, const QList<Line>& lines, double dsc = 0) {
    const bool own = accno == 7;
    db.run("insert into invpar (invno, dat, Accno, Name, Address, City, DSC, d4, d5, BillTot, "
           "Rec, Sid, compN) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 1, '[ COUNTER-1 ]')",
           {invno, date.toString(Qt::ISODate), accno, name, own ? "MAIN ROAD" : "XYZ",
            own ? "LAHORE" : "KARACHI", dsc});
    int nbr = 0;
    for (const Line& line : lines)
        db.run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, "
               "Retail, Disc, stax, Net, Profit, per, sepd, totsal, totprof, Bonus, BonRet) "
               "values (?, ?, 'X1', ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)",
               {invno, ++nbr, line.item, line.qty, line.ret, line.tradePrice, line.disc, line.stax,
                line.net, line.profit, line.per, line.bonus, line.bonusReturned});
}

inline void addCustomer(const Database& db, long long accno, const QString& name,
                        const QString& address, double balance) {
    db.run("insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?, "
           "'LAHORE', ?)",
           {accno, name, address, balance});
}

inline void addEntry(const Database& db, int nbr, const QString& date, double current, double debit,
                     double balance) {
    db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, invno) "
           "values (7, ?, ?, 'entry', ?, 0, ?, ?, 0)",
           {nbr, date, current, debit, balance});
}

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    const SettingsStore settings(db);
    settings.write(1, "CITY PHARMACY");
    settings.write(15, "Shop Address");
    settings.write(16, "Tel 1234");

    addCustomer(db, 1, "COUNTER SALE", "", 0);
    addCustomer(db, 7, "AKRAM TRADERS", "MAIN ROAD", 1400);
    addCustomer(db, 8, "NADEEM", "CANAL ROAD", 5);
    addCustomer(db, 9, "ZAHID MEDICAL STORE LTD", "UNIVERSITY ROAD", 5.01);
    addCustomer(db, 10, "BILAL", "GT ROAD", 300);
    addCustomer(db, 11, "KHAN", "MALL ROAD", -20);
    addCustomer(db, 12, "SALEEM", "MODEL TOWN", 80);
    addEntry(db, 1, "2026-03-01", 1000, 0, 1000);
    addEntry(db, 2, "2026-03-05", 0, 300, 700);
    addEntry(db, 3, "2026-03-10", 500, 200, 1000);
    addEntry(db, 4, "2026-03-12", 400, 0, 1400);

    addInvoice(
        db, 1, Today, 7, "AKRAM TRADERS",
        {{"PANADOL", 10, 2, 50, 10, 1, 40, 368, 40}, {"BRUFEN", 2, 0, 100, 0, 0, 80, 200, -40, 1}});
    addInvoice(db, 2, Today, 12, "SALEEM", {{"ORS", 1, 3, 10, 0, 0, 5, 10, 5}});
    addInvoice(db, -1, Today, 7, "AKRAM TRADERS", {{"PANADOL", 0, 3, 50, 0, 0, 0, 150, 20}});

    addInvoice(db, 20, PartPaidDay, 7, "AKRAM TRADERS",
               {{"PANADOL EXTRA STRONG", 5, 1, 60, 0, 1, 50, 244, 36},
                {"BRUFEN", 2, 2, 100, 0, 0, 80, 0, 0},
                {"ORS", 3, 0, 85, 20, 0, 60, 204, 24}});
    addInvoice(db, 21, PartPaidDay, 7, "AKRAM TRADERS",
               {{"VITAMIN C", 1, 0, 26.5, 0, 0, 20, 26.5, 6.5}}, 5.5);
    addInvoice(db, -2, PartPaidDay, 7, "AKRAM TRADERS", {{"BRUFEN", 0, 2, 100, 0, 0, 0, 200, 40}},
               9);
    addInvoice(db, 22, PartPaidDay, 10, "BILAL", {{"ORS", 1, 0, 10, 0, 0, 5, 10, 5}});
    addInvoice(db, -3, ReturnOnlyDay, 10, "BILAL", {{"ORS", 0, 1, 10, 0, 0, 0, 10, 5}});
    addInvoice(db, 4, QDate(2026, 2, 27), 10, "BILAL",
               {{"INSULIN", 1, 0, 1000, 0, 0, 900, 1000, 100}});
}

inline void openShop(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, {10, 30}));
    ws.createShop("sale days", fill);
}

} // namespace SaleDayShop
