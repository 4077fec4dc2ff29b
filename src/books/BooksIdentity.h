#pragma once

#include <QString>

// One rule that must hold between the shop's tables. `statement` reads one row per place
// (an account, an item, a bill, a month, the cash book) with the columns `place`, `stated`
// (the figure the books keep) and `counted` (the same figure made again from the rows it
// rests on); the check keeps the rows whose two figures differ by half a paisa or more.
struct BooksIdentity {
    QString name;      // "Customer balance = its ledger"
    QString lookAt;    // where the shop keeper looks to see it
    QString statement; // select place, stated, counted ...
};

// One place where an identity fails.
struct BooksFinding {
    QString identity;
    QString place;
    double stated = 0;
    double counted = 0;
    QString lookAt;
    double difference() const { return stated - counted; }
    QString text() const;
};
