#pragma once

#include "data/PendingBill.h"

#include <QDate>
#include <QString>

// One invoice of the bills list: the bill as the payment takes it, and what the list shows
// besides.
struct PendingBillRow {
    PendingBill bill;
    QString address;
    QDate date;
};
