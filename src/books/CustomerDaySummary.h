#pragma once

#include "data/Database.h"

#include <QDate>

// A customer's day summary (`custNet`): at most one row per account and day. `Op` is the
// balance at the last closing; `Sale`, `Return`, `Loan` and `Cash` are running totals since
// then; `Net` is the balance at the end of the day, so that
// Net = Op + Sale - Return + Loan - Cash. Every posting to a customer's account (an invoice,
// its payment, a receipt or loan) moves today's row through `post`.
class CustomerDaySummary {
public:
    // What one posting adds to the running totals; a negative figure takes off.
    struct Movement {
        double sale = 0;
        double returned = 0;
        double loan = 0;
        double cash = 0;
        // What the posting moved the balance by.
        double balanceChange() const { return sale - returned + loan - cash; }
    };

    explicit CustomerDaySummary(const Database& db) : database(db) {}

    // Today's row takes `balance` as its Net and the movement into its totals. Without a row
    // of today, one is added carrying the latest row's Op and totals (empty counts as 0). An
    // account's first row starts from the balance it had before this posting as its Op.
    // Run inside the posting's transaction.
    void post(long long accno, const QDate& day, double balance, const Movement& movement) const;

private:
    Database database;
};
