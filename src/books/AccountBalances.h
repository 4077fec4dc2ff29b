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

    // The same, for one changed or added line (its rowid): its balance from the stored one
    // of the line before it, and the lines after it moved by what that changed, in one
    // statement. Lines before and after it must hold their balances already. Falls back to
    // the whole account when the balance before it, or the last one, was never stored.
    double recalcCustomerAccountFrom(long long accno, long long line) const;
    double recalcPartyAccountFrom(long long accno, long long line) const;

    // The same, for lines only added at the end of the account since its last stored
    // balance: they are carried on from it, reading no line before it.
    double settleCustomerAccount(long long accno) const;
    double settlePartyAccount(long long accno) const;

private:
    Database database;
};
