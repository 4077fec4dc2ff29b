#pragma once

#include <QList>
#include <QString>

class Database;

// An item of `stock` as the stock entry form reads it to fill a card line.
struct CardItem {
    QString code;
    QString name;
    double tradePrice = 0;
    double retail = 0;
    double companyDiscount = 0; // cdisc
    double discount = 0;        // Disc
    double salesTax = 0;        // stax
    long long packs = 0;        // Stock
    long long loose = 0;        // strp
    QString units;              // UNT as stored
    QString company;            // Cmp
    QString companyName;        // empty when the code is not in `Company`
    QString batch;
    QString shelf; // Loc

    // "Stock   : " + packs + " + " + loose units.
    QString stockText() const;
    // "No Company" when the code is not in `Company`.
    QString companyText() const;

    // Items whose name begins with `typed` or whose code is `typed`, by name, within one
    // company when `company` is above 0. Empty when the statement fails.
    static QList<CardItem> find(const Database& db, const QString& typed, int company);
};
