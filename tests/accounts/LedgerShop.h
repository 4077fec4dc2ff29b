/*
 * Builds the ledger test shop. fill stores the shop's name, address and telephone through
 * SettingsStore, then inserts rows table by table through run, one statement per parameter list.
 * open sets the workstation clock before createShop builds the shop with fill.
 */
#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <QDate>

// A small shop for the ledger, on 15 March 2026: three items, three customers, three parties,
// and their invoices, purchases, returns, loans and cash rows around the period 1 to 15 March,
// with rows on both of its ends and on the days just outside it.
namespace LedgerShop {

inline const QDate Today(2026, 3, 15);

// Runs one parameterised statement per row; an empty list runs nothing.
inline void run(const Database& db, const QString& sql, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        db.run(sql, row);
}

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    SettingsStore settings(db);
    settings.write(SettingsRow::CompanyName, "CITY MEDICAL STORE");
    settings.write(SettingsRow::ShopAddress, "12 MALL ROAD");
    settings.write(SettingsRow::ShopTelephone, "042-111");

    run(db,
        "insert into stock (Itemcode, itemname, TradePrice, Stock, opstock) "
        "values (?, ?, ?, ?, ?)",
        {{"A1", "ASPIRIN", 10.0, 40, 10},
         {"A2", "ASPIRIN PLUS", 12.5, 5, 0},
         {"B1", "BRUFEN", 20.0, 7, 3}});
    // AHMED and AHMAD differ by one letter, as do CITY PHARMA and CITY DRUGS below.
    run(db, "insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?, 'X', ?)",
        {{5, "AHMED", "MAIN ROAD", 150.0},
         {6, "AHMAD", "CANAL ROAD", 0.0},
         {7, "BILAL", "MODEL TOWN", 20.0}});
    run(db, "insert into topay (accno, Name, Amt) values (?, ?, ?)",
        {{3, "CITY PHARMA", 500.0}, {4, "CITY DRUGS", 0.0}, {9, "ZED TRADERS", 75.0}});

    // Invoice 1 falls before the period and 4 the day after it; 2 and 3 sit on its first and last
    // days, -1 matches the Return row of 5 March, and 5 is BILAL's.
    run(db, "insert into invpar (invno, dat, Accno, Name, DSC) values (?, ?, ?, ?, ?)",
        {{1, "2026-02-27", 5, "AHMED", 0.0},
         {2, "2026-03-01", 5, "AHMED", 10.0},
         {3, "2026-03-15", 5, "AHMED", 10.0},
         {4, "2026-03-16", 5, "AHMED", 0.0},
         {-1, "2026-03-05", 5, "AHMED", 0.0},
         {5, "2026-03-10", 7, "BILAL", 0.0}});
    run(db,
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Disc, "
        "stax, Profit, sepd) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {{1, 1, "A1", "ASPIRIN", 2, 1, 10.0, 0.0, 0.0, 4.0, 0.0},
         // 30000 + (90% of 40 + 2 x 1.5) - 10 = 30029, profit 300 + 10 - 2
         {2, 1, "A1", "ASPIRIN", 30000, 0, 1.0, 0.0, 0.0, 300.0, 0.0},
         {2, 2, "B1", "BRUFEN", 2, 0, 20.0, 10.0, 1.5, 10.0, 2.0},
         // 5000 - 10 = 4990
         {3, 1, "A1", "ASPIRIN", 5000, 0, 1.0, 0.0, 0.0, 50.0, 0.0},
         {4, 1, "A1", "ASPIRIN", 7, 0, 10.0, 0.0, 0.0, 7.0, 0.0},
         {-1, 1, "A1", "ASPIRIN", 3, 0, 10.0, 0.0, 0.0, 0.0, 0.0},
         {5, 1, "A1", "ASPIRIN", 1, 0, 10.0, 0.0, 0.0, 1.0, 0.0}});

    // Cards 1 and 3 fall outside the period (20 February, 20 March); card 2 has two lines on 2
    // March and card 4 is CITY DRUGS' on 12 March.
    run(db,
        "insert into StCard (Nbr, sno, dat, Party, Name, Itemcode, itemname, Stock, Bonus, "
        "Total) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {{1, 1, "2026-02-20", 3, "CITY PHARMA", "A1", "ASPIRIN", 20, 2, 200.0},
         {2, 1, "2026-03-02", 3, "CITY PHARMA", "A1", "ASPIRIN", 10, 1, 100.0},
         {2, 2, "2026-03-02", 3, "CITY PHARMA", "B1", "BRUFEN", 5, 0, 100.0},
         {3, 1, "2026-03-20", 3, "CITY PHARMA", "A1", "ASPIRIN", 4, 0, 40.0},
         {4, 1, "2026-03-12", 4, "CITY DRUGS", "A1", "ASPIRIN", 6, 0, 60.0}});
    // The only stock return, in January, well before the period.
    run(db,
        "insert into StockReturn (Nbr, sno, dat, Party, Itemcode, Stock, Bonus) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {{1, 1, "2026-01-10", 3, "A1", 2, 1}});
    // Return -2 sits on the period's last day and -3 on the day after.
    run(db,
        "insert into Return (invno, dat, Accno, Name, Itemcode, itemname, Qty, Amount) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        {{-1, "2026-03-05", 5, "AHMED", "A1", "ASPIRIN", 3, 30.0},
         {-2, "2026-03-15", 5, "AHMED", "B1", "BRUFEN", 2, 45.5},
         {-3, "2026-03-16", 5, "AHMED", "A1", "ASPIRIN", 1, 10.0}});
    // 100 is the Loan of custNet's first row, and 100 + 250 = 350 the Loan of its 15 March row.
    run(db, "insert into Loan (Accno, Name, dat, Amount) values (?, ?, ?, ?)",
        {{5, "AHMED", "2026-02-01", 100.0}, {5, "AHMED", "2026-03-03", 250.0}});
    // 1000 + 200.5 = 1200.5 is the Cash of custNet's 15 March row; the 7 of 16 March is in that
    // day's row.
    run(db, "insert into Cash (invno, Accno, Name, dat, Amount) values (?, ?, ?, ?, ?)",
        {{3, 5, "AHMED", "2026-03-15", 1000.0},
         {0, 5, "AHMED", "2026-03-08", 200.5},
         {4, 5, "AHMED", "2026-03-16", 7.0}});
    // In the first two rows Net = Op + Sale - Return - Cash + Loan: 120 + 35019 - 75.5 - 1200.5 +
    // 350 = 34213, where 35019 is invoices 2 and 3 (30029 + 4990) and 75.5 the returns of 30 and
    // 45.5.
    run(db,
        "insert into custNet (Accno, Dat, Op, Sale, Return, Cash, Loan, Net) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        {{5, "2026-02-27", 0.0, 20.0, 0.0, 0.0, 100.0, 120.0},
         {5, "2026-03-15", 120.0, 35019.0, 75.5, 1200.5, 350.0, 34213.0},
         {5, "2026-03-16", 34213.0, 70.0, 0.0, 7.0, 0.0, 999.0}});

    // 80 is paid before the period, 150 inside it and 5 the day after.
    run(db, "insert into CashPaid (cardno, Accno, Name, dat, Amount) values (?, ?, ?, ?, ?)",
        {{1, 3, "CITY PHARMA", "2026-02-21", 80.0},
         {2, 3, "CITY PHARMA", "2026-03-04", 150.0},
         {0, 3, "CITY PHARMA", "2026-03-16", 5.0}});
    run(db, "insert into PartyLoan (Accno, Name, dat, Amount) values (?, ?, ?, ?)",
        {{3, "CITY PHARMA", "2026-03-09", 60.25}});
    // Each row opens at the one before's Amount; 310.25 is 200 + card 2's 200 - 150 paid + the
    // 60.25 loan.
    run(db, "insert into PartyNet (Accno, dat, Op, Amount) values (?, ?, ?, ?)",
        {{3, "2026-02-20", 0.0, 200.0},
         {3, "2026-03-12", 200.0, 310.25},
         {3, "2026-03-20", 310.25, 999.0}});
    // The party's account lines; none dated the day before the period's first.
    run(db,
        "insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, credit, Bal) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {{3, 1, 1, "2026-02-20", "Card No : 1", 200.0, 0.0, 0.0, 200.0},
         {3, 2, 2, "2026-02-21", "Cash Paid", 0.0, 0.0, 80.0, 120.0},
         {3, 3, 3, "2026-03-02", "Card No : 2", 200.0, 0.0, 0.0, 320.0},
         {3, 4, 4, "2026-03-04", "Cash Paid", 0.0, 0.0, 150.0, 170.0},
         {3, 5, 5, "2026-03-20", "Card No : 3", 40.0, 0.0, 0.0, 210.0}});
}

// Opens the shop on a workstation whose clock reads the shop's day.
inline void open(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, QTime(10, 0)));
    ws.createShop("ledger", fill);
}

} // namespace LedgerShop
