#pragma once

#include <QString>

class Database;

// An account's row of the balance sheet (`assets` for a customer, `liab` for a party), whose
// Code is the account number and whose Amount follows the account's balance.
namespace AccountSheetRow {
// The account's one row of `table`: added with `detail` when missing (not for a zero amount),
// its Amount set, or deleted when the amount is 0. Several rows of one code are the user's own
// and stay as they are.
void keep(const Database& db, const QString& table, long long accno, const QString& detail,
          double amount);
} // namespace AccountSheetRow
