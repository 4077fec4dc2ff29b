#pragma once

#include "base/TypedNumber.h"

#include <QString>

// A party the shop buys from, as `topay` holds it: the account as stored, the name and the
// amount payable.
struct PartyRecord {
    QString code;
    QString name;
    double amount = 0;

    long long accno() const { return qlonglong(TypedNumber::valueOf(code)); }
    // The row of the party list.
    QString listText() const { return code + "      " + name; }
};
