#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

// The formula list of the code box (Ctrl+F2) and the customer's last price of an item.
class FormulaLookup {
public:
    explicit FormulaLookup(const Database& db) : database(db) {}

    // "NUM<tab>Formula" of every formula that begins with `typed`, by formula.
    QStringList entries(const QString& typed) const;
    // The formula number of an entry: its first two characters, so a one-digit number
    // followed by the tab reads as that digit and numbers above 99 cannot be chosen.
    static int numberOf(const QString& entry);

    // "Track   : " + price + " ( " + discount + " )    " + date when the customer bought
    // the item exactly once before, else "Track   :  0 ( 0 )".
    QString saleTrack(const QString& code, long long accno) const;

private:
    Database database;
};
