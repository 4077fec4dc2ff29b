#pragma once

#include <QString>

// A sale invoice not fully paid, as the pending bills list shows it and the bill payment
// window takes it: the list hands over the whole bill, so the payment needs no second lookup
// to show it.
struct PendingBill {
    long long accountNumber = 0;
    QString name;
    long long invoiceNumber = 0;
    double billTotal = 0;
    double received = 0;

    double outstanding() const { return billTotal - received; }
};
