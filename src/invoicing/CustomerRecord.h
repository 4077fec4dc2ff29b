#pragma once

#include <QString>

// A `customer` row as the sheet's header takes it.
struct CustomerRecord {
    long long accno = 0;
    QString name;
    QString address;
    double balance = 0;
};
