#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"

#include <QStringList>
#include <QVariant>

// A small shop's expenses and year report rows, written straight into the tables, and what
// the expense and cash tables hold as texts a test compares whole.
namespace ExpenseShop {

inline const QDate Today(2026, 3, 15);

inline void addExpense(const Database& db, long long serial, long long code,
                       const QString& expression, const QString& detail, const QString& dated,
                       double amount) {
    db.run("insert into exp (SNo, Code, Expression, Detail, dat, Amount) values(?,?,?,?,?,?)",
           {serial, code, expression, detail, dated, amount});
}

// `cprofit` left empty as the month routine leaves it.
inline void addMonth(const Database& db, int year, int month, double profit,
                     const QVariant& cprofit = QVariant()) {
    db.run("insert into YearRep (Yr, mont, Profit, cprofit) values(?,?,?,?)",
           {year, month, profit, cprofit});
}

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    addExpense(db, 1, 10, "Rent", "shop rent", "2026-03-01", 5000);
    addExpense(db, 2, 20, "Tea", "guests", "2026-03-15", 150.5);
    addExpense(db, 3, 20, "Tea", "staff", "2025-03-15", 80); // March of the year before
    addExpense(db, 4, 30, "Bills", "electric", "2026-02-20", 1200);
    addExpense(db, 5, 40, "Misc", "nails", "2026-03-15", 40);
    addExpense(db, 6, 10, "Rent", "store room", "2025-12-31", 800);
    addMonth(db, 2026, 3, 9000);
    addMonth(db, 2026, 2, 7000.5, 500);
    addMonth(db, 2025, 3, 4000, 100);
    addMonth(db, 2025, 12, 3000);
}

inline void open(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, {10, 0}));
    ws.createShop("expenses", fill);
}

// "serial code expression detail date amount", in serial order.
inline QStringList expenses(const Database& db) {
    QStringList rows;
    for (const QVariantList& row :
         db.rows("select SNo, Code, Expression, Detail, dat, Amount from exp order by SNo, rowid"))
        rows << QString("%1 %2 %3 %4 %5 %6")
                    .arg(row[0].toLongLong())
                    .arg(row[1].toLongLong())
                    .arg(row[2].toString(), row[3].toString(), row[4].toString())
                    .arg(row[5].toDouble(), 0, 'f', 2);
    return rows;
}

// "kind detail in out date", in serial order.
inline QStringList cash(const Database& db) {
    QStringList rows;
    for (const QVariantList& row :
         db.rows("select Loc, Detail, INC, Out, dat from CashinHand order by SNO"))
        rows << QString("%1 %2 %3 %4 %5")
                    .arg(row[0].toInt())
                    .arg(row[1].toString())
                    .arg(row[2].toDouble(), 0, 'f', 2)
                    .arg(row[3].toDouble(), 0, 'f', 2)
                    .arg(row[4].toString());
    return rows;
}

} // namespace ExpenseShop
