#pragma once

#include <QString>

// One customer (`customer`) or party (`topay`) as the credit and debt panels and their pick
// lists show it: a party has no address.
struct AccountRow {
    long long accno = 0;
    QString name;
    QString address;
    double balance = 0;
};
