#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

// Invoices typed straight into a shop's tables, for the daily report's tests and benchmark.
namespace dailysale {

struct Line {
    QString code;
    QString name;
    long long company = 0;
    long long qty = 0;
    double price = 0;
    double net = 0;
};

inline void addCompany(const Database& db, long long number, const QString& name) {
    db.run("insert into Company (SNO, Name) values (?, ?)", {number, name});
}

// A return invoice (numbered below 0) holds what it took back in `Ret`, its `Qty` 0, as the
// return save writes it.
inline void addInvoice(const Database& db, long long invno, const QString& dated, long long form,
                       const QList<Line>& lines) {
    db.run("insert into invpar (invno, dat, Frm, Accno, Name) values (?, ?, ?, 0, 'COUNTER')",
           {invno, dated, form});
    long long nbr = 0;
    for (const Line& line : lines)
        db.run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Net, "
               "cmp) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {invno, ++nbr, line.code, line.name, invno < 0 ? 0 : line.qty,
                invno < 0 ? line.qty : 0, line.price, line.net, line.company});
}

} // namespace dailysale
