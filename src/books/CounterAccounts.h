#pragma once

// Customer accounts 1 to 3 are the counter's: a sale on them is paid at the counter, keeps no
// ledger and no receivable in the balance sheet.
namespace CounterAccounts {
constexpr long long Last = 3;
constexpr bool holds(long long accno) {
    return accno <= Last;
}
} // namespace CounterAccounts
