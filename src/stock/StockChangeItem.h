#pragma once

#include <QString>

// One item as the stock change window's first tab shows and takes it: every box as text.
struct StockChangeItem {
    QString code;
    QString name;
    QString batch;
    QString expiry; // empty: the stored expiry stays
    QString stock;  // packs + " + " + loose units as shown; a plain number when retyped
    QString bonus;
    QString company;
    QString retail;
    QString companyDiscount;
    QString trade;
    QString discount;
    QString bonusPrice;
    QString cost;
    QString salesTax;
    QString salePrice;
    QString group;
};
