#pragma once

#include <QString>

// One salesman of the `Salesman` list: the number invoices carry in `invpar`.`Sid`, the name
// in capitals, the address.
struct SalesmanRecord {
    long long number = 0;
    QString name;
    QString address;
};
