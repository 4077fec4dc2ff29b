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

private:
    Database database;
};
