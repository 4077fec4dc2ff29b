#pragma once

#include "data/Database.h"

// Running balances of customers' (`AccDet`) and parties' (`PartyDet`) accounts, copied to
// `customer`.`Balance` and `topay`.`Amt`. A customer's balance rises with the invoice
// amount (`Curramt`, when above 0) or `Credit` and falls with `Debit`; a party's rises
// with `Curramt` or `Debit` and falls with `credit`.
class AccountBalances {
public:
    explicit AccountBalances(const Database& db) : database(db) {}

    // Each balance is kept to two decimals (halves away from zero). Returns the final one.
    double recalcCustomerAccount(long long accno) const;
    // Balances are not rounded. Returns the final one.
    double recalcPartyAccount(long long accno) const;

    // The same, from one changed or added line (its rowid) onward, carrying the stored
    // balance of the line before it; lines before it must hold their balances already.
    // Falls back to the whole account when that balance was never stored.
    double recalcCustomerAccountFrom(long long accno, long long line) const;
    double recalcPartyAccountFrom(long long accno, long long line) const;

private:
    Database database;
};
