#pragma once

#include <QString>

// One line of a card in the stock card view, as its cells show it.
struct CardViewLine {
    QString code;
    QString name; // in capitals
    QString price;
    long long quantity = 0;
    QString discount;
    QString total;
    long long bonus = 0;
    QString companyDiscount; // one space when 0
    QString retail;          // one space when 0; shown "0.00"
    long long number = 0;    // the card's
    long long party = 0;
    QString tax;
    long long company = 0;
};
