#pragma once

#include <QString>

// One row of the balance sheet's assets (`assets`) or liabilities (`Liab`), with the rowid
// that names it for a change.
struct BalanceSheetRow {
    long long id = 0;
    QString code;
    QString detail;
    double amount = 0;
    bool operator==(const BalanceSheetRow&) const = default;
};
