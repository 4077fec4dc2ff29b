#pragma once

#include <QString>

class Database;

// An account's row of the balance sheet (`assets` for a customer, `liab` for a party), whose
// Code is the account number and whose Amount follows the account's balance. One rule for every
// posting that keeps it: the amount exact, to the paisa, and the row gone only when the amount
// is nothing (`MoneyAmount::isNothing`). Runs inside the caller's transaction.
namespace AccountSheetRow {
// The account's one row of `table`: added with `detail` when missing (not for nothing), its
// Amount set, or deleted when the amount is nothing. Several rows of one code are the user's own
// and stay as they are.
void keep(const Database& db, const QString& table, long long accno, const QString& detail,
          double amount);
// The account's first row of `table` moved by `change`, and deleted when nothing is left; no
// row, no change.
void move(const Database& db, const QString& table, long long accno, double change);
} // namespace AccountSheetRow
