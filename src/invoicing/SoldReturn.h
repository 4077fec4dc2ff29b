#pragma once

#include <QList>
#include <QString>

// Goods a customer brings back from a saved sale, taken from its stored lines: each line by
// the invoice's number and the line's number, with the units that come back. The money goes
// back once, as the answer says: out of the cash book, or as a debit on the customer's
// account (account customers only; a counter sale is always paid out).
struct SoldReturn {
    enum class Settlement { CashPaidOut, DebitOnAccount };

    struct Units {
        int nbr = 0;  // the stored row's `Nbr`
        QString code; // the item the line holds, checked against the row
        int quantity = 0;
    };

    long long invno = 0;
    QList<Units> lines;
    Settlement settlement = Settlement::CashPaidOut;
};
