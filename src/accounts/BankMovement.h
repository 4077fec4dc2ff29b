#pragma once

#include <QDate>
#include <QString>

// One movement of a bank account (`BStat`): a deposit or a withdrawal with the bank's
// balance after it. A movement keeps its kind for life.
struct BankMovement {
    enum class Kind { Deposit, Withdrawal };

    long long number = 0;
    QDate dated;
    double amount = 0;
    QString detail;
    double balance = 0;

    // The status text stored in `w_D`; the program has always spelt the deposit so.
    static QString status(Kind kind) {
        return kind == Kind::Deposit ? QStringLiteral("Deposite") : QStringLiteral("Withdrawal");
    }
};
