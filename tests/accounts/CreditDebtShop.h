#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"
#include "data/SqlError.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// A small shop of customers and parties with account entries, written straight into the
// tables, for the credit and debt postings; and the posted tables read back whole.
namespace CreditDebtShop {

inline const QDate Today(2026, 3, 15);

inline void addCustomer(const Database& db, long long accno, const QString& name, double opening) {
    db.run("insert into customer (accno, Name, Address, Balance) values (?, ?, ?, ?)",
           {accno, name, "MAIN ROAD", opening});
    if (opening != 0)
        db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, invno) "
               "values (?, 1, '2026-01-10', 'opening', 0, ?, 0, ?, 0)",
               {accno, opening, opening});
}

inline void addParty(const Database& db, long long accno, const QString& name, double opening) {
    db.run("insert into topay (accno, Name, Amt) values (?, ?, ?)", {accno, name, opening});
    if (opening != 0)
        db.run("insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, credit, Bal) "
               "values (?, 1, 0, '2026-01-10', 'opening', 0, ?, 0, ?)",
               {accno, opening, opening});
}

// Counter sales 1 to 3, customers 7 "AHMED" owing 1000 and 8 "O'BRIEN" owing 250; parties 1, 2,
// 3 and 5, party 2 "ZAFAR TRADERS" owed 1000 with an earlier day row.
inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    addCustomer(db, 1, "Counter Sale", 0);
    addCustomer(db, 2, "Counter Sale 2", 0);
    addCustomer(db, 3, "Counter Sale 3", 0);
    addCustomer(db, 7, "AHMED", 1000);
    addCustomer(db, 8, "O'BRIEN", 250);
    addParty(db, 1, "AL NOOR", 0);
    addParty(db, 2, "ZAFAR TRADERS", 1000);
    addParty(db, 3, "D'SOUZA PHARMA", 300);
    addParty(db, 5, "MEDIX", 0);
    db.run("insert into PartyNet (Accno, dat, Amount, Op) values (2, '2026-03-01', 1000, 400)");
    db.run("insert into PartyNet (Accno, dat, Amount, Op) values (2, '2026-02-01', 900, 300)");
}

inline void openShop(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, {10, 0}));
    ws.createShop("credit and debt", fill);
}

// Every row of the tables the credit and debt postings write, for a check that a failed
// posting changed nothing.
inline QStringList everythingPosted(TestWorkstation& ws) {
    QStringList state;
    for (const char* table :
         {"customer", "AccDet", "Loan", "Cash", "custNet", "assets", "topay", "PartyDet",
          "PartyLoan", "CashPaid", "PartyNet", "liab", "CashinHand"}) {
        QSqlQuery rows = ws.db().run(QString("select * from %1 order by rowid").arg(table));
        while (rows.next()) {
            QStringList row{table};
            for (int i = 0; i < rows.record().count(); ++i)
                row << rows.value(i).toString();
            state << row.join('|');
        }
    }
    return state;
}

inline double numberOf(TestWorkstation& ws, const QString& sql, const QVariantList& values = {}) {
    return ws.db().value(sql, values).toDouble();
}

// Rows as "a|b|c" texts, amounts with two decimals, an empty value as nothing.
inline QStringList rowsOf(TestWorkstation& ws, const QString& sql,
                          const QVariantList& values = {}) {
    QStringList found;
    for (const QVariantList& row : ws.db().rows(sql, values)) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << (cell.isNull() ? QString()
                      : cell.typeId() == QMetaType::Double
                          ? QString::number(cell.toDouble(), 'f', 2)
                          : cell.toString());
        found << cells.join('|');
    }
    return found;
}

} // namespace CreditDebtShop
