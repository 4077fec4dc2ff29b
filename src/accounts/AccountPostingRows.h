#pragma once

#include <QString>

class Database;
class Prompter;

// The rows that the customer and party postings share: the account's row of the balance
// sheet (`assets` for a customer, `liab` for a party) and the detail of a new entry.
namespace AccountPostingRows {
// The account's one row of `table`, whose Code is the account number: added with `detail`
// when missing (not for a zero amount), its Amount set, or deleted when the amount is 0.
// Several rows of one code are the user's own and stay as they are.
void keepBalanceSheetRow(const Database& db, const QString& table, long long accno,
                         const QString& detail, double amount);
// The typed detail, trimmed, or `otherwise` when nothing was typed.
QString entryDetail(const QString& typed, const QString& otherwise);
// A name as the accounts store it: capitals, without leading blanks.
QString cleanName(const QString& typed);
// A typed account number: a whole number above 0, else 0.
long long accountNumber(const QString& typed);
// A save needs the number, the name and the amount boxes: says so when one is empty.
bool boxesFilled(const QString& number, const QString& name, const QString& amount,
                 Prompter& prompter);
} // namespace AccountPostingRows
