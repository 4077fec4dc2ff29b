#pragma once

#include <QString>

// One of the shop's bank accounts (`Bank`) with its current balance: the balance after its
// last movement, 0 when it has none.
struct BankAccount {
    long long number = 0;
    QString name;
    QString accountNumber;
    double balance = 0;
};
