#pragma once

// Cash in hand over a period: the balance before it, the money in and out by kind, and the
// balance after it.
struct CashSummary {
    double opening = 0;
    double adjustment = 0;     // kind 0, opening balance corrections
    double saleIncome = 0;     // kind 1
    double saleReturn = 0;     // kind 2, out
    double received = 0;       // kind 4
    double purchaseReturn = 0; // kind 5
    double payments = 0;       // kind 3, out
    double expenses = 0;       // kind 6, out
    double closing = 0;
};
