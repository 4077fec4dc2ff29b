#pragma once

#include "TestWorkstation.h"

#include "accounts/BankMovement.h"
#include "accounts/BankStatement.h"
#include "data/Database.h"

#include <QStringList>

// A small shop's banks and movements, written straight into the tables, and the movements
// read back as texts a test compares whole.
namespace BankShop {

using Kind = BankMovement::Kind;

inline void addBank(const Database& db, long long number, const QString& name,
                    const QString& accountNumber) {
    db.run("insert into Bank (sno,Name,Accno) values(?,?,?)", {number, name, accountNumber});
}

inline void addMovement(const Database& db, long long number, long long bank, const QString& dated,
                        Kind kind, double amount, double balance,
                        const QString& detail = "cheque") {
    db.run("insert into BStat (nbr,BSNo,dat,Detail,Amount,w_D,Bal) values(?,?,?,?,?,?,?)",
           {number, bank, dated, detail, amount, BankMovement::status(kind), balance});
}

// "number bank status amount balance", in number order.
inline QStringList movements(const Database& db) {
    QStringList rows;
    for (const QVariantList& row :
         db.rows("select nbr, BSNo, w_D, Amount, Bal, Detail, dat from BStat order by nbr, rowid"))
        rows << QString("%1 %2 %3 %4 %5")
                    .arg(row[0].toLongLong())
                    .arg(row[1].toLongLong())
                    .arg(row[2].toString())
                    .arg(row[3].toDouble(), 0, 'f', 2)
                    .arg(row[4].toDouble(), 0, 'f', 2);
    return rows;
}

inline QStringList banks(const Database& db) {
    QStringList rows;
    for (const QVariantList& row : db.rows("select sno, Name, Accno from Bank order by sno"))
        rows << QString("%1 %2 %3")
                    .arg(row[0].toLongLong())
                    .arg(row[1].toString(), row[2].toString());
    return rows;
}

// Saves a movement of `amount` under the number the entry proposes, or under `number`.
inline BankStatement::Outcome save(BankStatement& statement, Kind kind, const QString& amount,
                                   const QString& details = "cheque",
                                   const QString& number = QString()) {
    return statement.save(
        kind,
        {number.isEmpty() ? QString::number(statement.nextNumber()) : number, details, amount});
}

} // namespace BankShop
