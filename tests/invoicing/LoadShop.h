#pragma once

#include "SaveShop.h"

#include "base/PasswordHash.h"
#include "base/Session.h"

// A stored line of an earlier invoice: sold `quantity`, `returned` of them came back.
struct StoredLine {
    QString code;
    int quantity = 1;
    int returned = 0;
    double net = 10;
    double profit = 2;
};

// An invoice as an earlier save left it: its header and lines, dated `day`.
inline void storeInvoice(TestWorkstation& ws, long long invno, long long accno,
                         const QList<StoredLine>& lines, const QDate& day) {
    ws.db().run("insert into invpar (dat, invno, Accno, Name, Address, d4, d5) "
                "values (?, ?, ?, 'STORED', 'OLD ROAD', 0, 0)",
                {IsoDateText::of(day), invno, accno});
    int nbr = 0;
    for (const StoredLine& line : lines)
        ws.db().run("insert into invoice (Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Net, "
                    "Disc, stax, Profit, Retail, per, invno) "
                    "values (?, ?, 'STORED ITEM', ?, ?, 1, ?, 0, 0, ?, 1, 1, ?)",
                    {++nbr, line.code, line.quantity, line.returned, line.net, line.profit, invno});
}
