#pragma once

#include "CreditDebtShop.h"

#include "data/PendingBill.h"

// The credit and debt shop with bills not fully paid: invoice 15 of customer 7 "AHMED" (1000,
// 400 received; the customer owes 1000), invoice 16 of counter sale 2 (500, 250 received) and
// invoice 17 of customer 8 "O'BRIEN" (250, nothing received; the customer owes 250).
namespace BillShop {

inline const PendingBill AhmedBill{7, "AHMED", 15, 1000, 400};
inline const PendingBill CounterBill{2, "Counter Sale 2", 16, 500, 250};
inline const PendingBill ObrienBill{8, "O'BRIEN", 17, 250, 0};

inline void addBill(const Database& db, const PendingBill& bill) {
    db.run("insert into invpar (invno, dat, Accno, Name, BillTot, Rec, Sid, compN) "
           "values (?, '2026-03-02', ?, ?, ?, ?, 0, '[ COUNTER-1 ]')",
           {bill.invoiceNumber, bill.accountNumber, bill.name, bill.billTotal, bill.received});
}

inline void fill(TestWorkstation& ws) {
    CreditDebtShop::fill(ws);
    const Database db = ws.db();
    for (const PendingBill& bill : {AhmedBill, CounterBill, ObrienBill})
        addBill(db, bill);
    // Another invoice's bill, which a payment never touches.
    db.run("insert into invpar (invno, dat, Accno, Name, BillTot, Rec) "
           "values (14, '2026-03-01', 7, 'AHMED', 300, 0)");
}

inline void openBillShop(TestWorkstation& ws) {
    ws.clock().set(QDateTime(CreditDebtShop::Today, {10, 0}));
    ws.createShop("bills", fill);
}

// Everything a payment may write: the bills and every table the customer postings write.
inline QStringList everythingPaid(TestWorkstation& ws) {
    return CreditDebtShop::rowsOf(ws, "select invno, BillTot, Rec from invpar order by rowid") +
           CreditDebtShop::everythingPosted(ws);
}

} // namespace BillShop
