#pragma once

#include <QString>

// What a save of the credit and debt panels came to: whether it wrote, the account's balance
// after it (recomputed from its entries) and the name as stored, and the box the panel
// focuses when it was refused.
struct AccountSaved {
    // FirstMoney and SecondMoney: the panel's two money boxes (received and credit, or paid
    // and received).
    enum class Box { None, Number, Name, Amount, Add, FirstMoney, SecondMoney };

    bool saved = false;
    double balance = 0;
    QString name;
    Box focus = Box::None;

    static AccountSaved refused(Box box) {
        AccountSaved result;
        result.focus = box;
        return result;
    }
};
