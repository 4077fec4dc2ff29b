#pragma once

#include <QString>

// One item of the order list (`PerOrder`), with the average cost of a pack that values it
// (`stock`.`perpr`, 0 for an item no longer in stock).
struct OrderListRow {
    long long rowid = 0;
    QString code;
    QString name;
    long long quantity = 0;
    long long per = 0;
    double packCost = 0;

    double value() const { return packCost * static_cast<double>(quantity); }
};
