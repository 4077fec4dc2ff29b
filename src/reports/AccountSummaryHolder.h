#pragma once

#include <QString>

// The customer the account summary shows: the name and the line of city and address.
struct AccountSummaryHolder {
    long long accountNumber = 0;
    QString name;
    QString addressLine;
};
