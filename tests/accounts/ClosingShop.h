/*
 * Seeds a test shop with a period-end state and reads every table back as text. fill sets the
 * workstation clock to the closing time, then writes rows straight into the tables. everyRow turns
 * each row of every table that DataFileTables lists into "name: v1|v2|..." with nulls shown as
 * <null>, and sorts the result so two states compare whole.
 */
#pragma once

#include "TestWorkstation.h"

#include "data/DataFileTables.h"
#include "data/Database.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

// A small shop at the end of its period: accounts of both signs, a party with nothing owed,
// sales, a purchase with loose units, cash in hand and the month's year report row.
namespace ClosingShop {

// The last day of May 2024, the month of the YearRep row that fill writes.
inline const QDateTime ClosingTime(QDate(2024, 5, 31), QTime(18, 30));

inline void fill(TestWorkstation& ws) {
    ws.clock().set(ClosingTime);
    const Database db = ws.db();
    // Customer 5's 1200 matches its AccDet and custNet rows, and 6's -250 matches its AccDet row;
    // 2 and 7 have no detail rows.
    db.run("insert into customer (accno, Name, Balance) values (2, 'WALK IN', 300), "
           "(5, 'AHMED', 1200), (6, 'BILAL', -250), (7, 'CLEAR', 0)");
    db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal) values "
           "(5, 1, '2024-05-02', 'Sale', 1200, 0, 0, 1200), "
           "(6, 1, '2024-05-03', 'Paid', 0, 0, 250, -250)");
    // Party 1's 500 matches its PartyDet and PartyNet rows; parties 2 and 3 have none.
    db.run("insert into topay (accno, Name, Amt) values (1, 'AL NOOR', 500), (2, 'NONE', 0), "
           "(3, 'OVERPAID', -75)");
    db.run("insert into PartyDet (accno, sno, Dat, Detail, Curramt, Debit, credit, Bal) values "
           "(1, 1, '2024-05-04', 'Card 1', 500, 0, 0, 500)");
    db.run("insert into PartyNet (Accno, dat, Op, Amount) values (1, '2024-05-04', 0, 500)");
    db.run("insert into custNet (Accno, Dat, Op, Sale, Return, Cash, Loan, Net) values "
           "(5, '2024-05-02', 0, 1200, 0, 0, 0, 1200)");
    // Invoice -1 carries only returned units (Qty 0, Ret 5) and matches the Return row of 240 for
    // account 1 on the same day.
    db.run("insert into invpar (invno, dat, Accno) values (-1, '2024-05-01', 1), "
           "(1, '2024-05-02', 5), (2, '2024-05-20', 1)");
    // Sales 1200 + 240 = 1440 and profit 150 + 30 = 180 are the Sale and Profit of the YearRep
    // row.
    db.run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, TradePrice, Totsal, Totprof, "
           "Net) values (1, 1, 'P1', 25, 0, 48, 1200, 150, 1200), "
           "(2, 1, 'P1', 5, 0, 48, 240, 30, 240), (-1, 1, 'P1', 0, 5, 48, 0, 0, 240)");
    db.run("insert into Return (dat, Accno, Amount, Prof) values ('2024-05-01', 1, 240, 30)");
    db.run("insert into StCard (Nbr, sno, dat, Party, Itemcode, Stock, strp, UNT, Bonus) values "
           "(1, 1, '2024-05-04', 1, 'P1', 5, 9, 10, 0)");
    // 59 units bought, 30 sold, 5 back: 3 packs and 4 loose units.
    db.run("insert into stock (Itemcode, itemname, Stock, strp, UNT, opstock, Track) values "
           "('P1', 'PANADOL', 3, 4, 10, 0, 1), ('Q1', 'QUIET', 7, 0, 12, 7, 0)");
    db.run("insert into Cash (invno, Accno, dat, Amount) values (3, 5, '2024-05-21', 100)");
    db.run("insert into NWLog (invno, compN) values (3, '[ COUNTER-1 ]')");
    // The running balance goes 1000, then 1000 + 240 = 1240, then 1240 - 5.5 = 1234.5.
    db.run("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, INC, Out, Bal) values "
           "(1, 1, 'Sale', 1, '2024-05-02', 1000, 0, 1000), "
           "(2, 1, 'Sale', 2, '2024-05-20', 240, 0, 1240), "
           "(3, 2, 'Return', -1, '2024-05-21', 0, 5.5, 1234.5)");
    // One rent falls in the closing month and one in April, before it.
    db.run("insert into exp (SNo, dat, Detail, Amount) values (1, '2024-05-10', 'RENT', 300), "
           "(2, '2024-04-10', 'RENT', 280)");
    db.run("insert into Assets (Code, Detail, Amount) values ('1', 'SHOP', 50000)");
    db.run("insert into Liab (Code, Detail, Amount) values ('1', 'LOAN', 7000)");
    db.run("insert into Company (SNO, Name) values (1, 'GSK'), (2, 'ABBOTT')");
    db.run("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, Exp) values "
           "(2024, 5, 1440, 180, 500, 60, 0, 0, 0)");
}

// Every table's rows as texts, sorted, so two states of the shop compare whole.
inline QStringList everyRow(TestWorkstation& ws) {
    QStringList rows;
    const Database db = ws.db();
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        // select * keeps every column, so a change to any field shows in the comparison.
        for (const QVariantList& row : db.rows(QString("select * from %1").arg(table.name))) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QString("<null>") : value.toString());
            rows << QString(table.name) + ": " + values.join("|");
        }
    }
    // Sorting frees the list from table order and rowid order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace ClosingShop
