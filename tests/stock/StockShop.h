#pragma once

#include "CardTyping.h"
#include "TestWorkstation.h"

#include "base/MachineFolder.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "stock/StockCard.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// A shop for stock cards: two companies, two parties, and items as a test adds them.
inline void openStockShop(TestWorkstation& ws) {
    ws.createShop();
    MachineFolder(ws.session().folders().machine()).ensure();
    const Database db = ws.db();
    db.run("insert into Company (SNO, Name) values (1, 'GSK'), (2, 'ABBOTT')");
    db.run("insert into topay (accno, Name, Amt) values (5, 'ALI TRADERS', 0), "
           "(6, 'ALI BROTHERS', 0), (9, 'ZAFAR & SONS', 0)");
}

struct StockItem {
    QString code;
    QString name;
    long long stock = 0;
    long long strp = 0;
    QVariant unt = 10;
    double perpr = 0;
    double trade = 100;
    double retail = 120;
    int cmp = 1;
    QString batch = "B1";
};

inline void addStockItem(const Database& db, const StockItem& item) {
    db.run("insert into stock (Itemcode, itemname, Stock, strp, UNT, perpr, TradePrice, Retail, "
           "cmp, Batch, Disc, cdisc, stax, bonp) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
           {item.code, item.name, item.stock, item.strp, item.unt, item.perpr, item.trade,
            item.retail, item.cmp, item.batch});
    // Its stock in one batch, as a shop's items start.
    BatchStock(db).reconcile(item.code, "Test item");
}

// The items the card tests type: one in stock, two of one company with tax, one more.
inline void addCardItems(const Database& db) {
    addStockItem(db, {"P100", "PANADOL 500", 5, 0, 10, 100});
    addStockItem(db, {"A1", "AMOXIL 250", 0, 0, 10, 0, 50, 60, 2});
    addStockItem(db, {"A2", "AMOXIL 500", 0, 0, 10, 0, 80, 90, 2});
    addStockItem(db, {"A3", "ASPIRIN", 0, 0, 10, 0, 10, 12, 1});
}

inline QVariant valueOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return ws.db().value(sql, params);
}

inline double numberOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return valueOf(ws, sql, params).toDouble();
}

// Every table a save or payment may touch, as text.
inline QStringList everythingSaved(TestWorkstation& ws) {
    QStringList state;
    for (const char* table : {"stcard", "stock", "Expiry", "CashPaid", "PartyDet", "topay",
                              "PartyNet", "Liab", "CashinHand", "ChngStock"}) {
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
