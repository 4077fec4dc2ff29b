#pragma once

#include "data/Database.h"

#include <QString>

// An account's row of the balance sheet: a customer's in `assets`, a party's in `Liab`, its
// Code the account number. One rule for every posting that keeps it: the amount exact, to the
// paisa, and the row gone only when the amount is nothing. Runs inside the caller's
// transaction; errors pass to it as SqlError.
class AccountSheetRows {
public:
    AccountSheetRows(const Database& db, QString table) : database(db), table(std::move(table)) {}

    // The account's one row set to `amount`: added with `detail` when missing, deleted when the
    // amount is nothing. Several rows of one code are the user's own and stay as they are.
    void keep(long long accno, const QString& detail, double amount) const;
    // The account's first row moved by `change`, and deleted when nothing is left; no row, no
    // change.
    void move(long long accno, double change) const;

private:
    Database database;
    QString table;
};
