#pragma once

#include "accounts/AccountRow.h"

#include <QList>

// The accounts a panel steps through with Previous and Next, as loaded, with their total.
class AccountList {
public:
    AccountList() = default;
    AccountList(QList<AccountRow> rows, double total) : accounts(std::move(rows)), sum(total) {}

    bool isEmpty() const { return accounts.isEmpty(); }
    int count() const { return int(accounts.size()); }
    int position() const { return at; }
    const AccountRow& current() const { return accounts[at]; }
    // The sum of every balance, exactly; the panel shows it as a whole number.
    double total() const { return sum; }

    bool canGoBack() const { return at > 0; }
    bool canGoOn() const { return at + 1 < count(); }
    void back() {
        if (canGoBack())
            --at;
    }
    void next() {
        if (canGoOn())
            ++at;
    }

private:
    QList<AccountRow> accounts;
    double sum = 0;
    int at = 0;
};
