#pragma once

#include <QDate>
#include <QString>

// One entry of a customer's (`AccDet`) or party's (`PartyDet`) account as the correction tab
// lists it: its number in the account (`nbr` or `sno`), the invoice's or card's amount, and
// the balance after it.
struct AccountEntry {
    long long number = 0;
    QDate date;
    QString detail;
    double currentAmount = 0;
    double credit = 0;
    double debit = 0;
    double balance = 0;
};
