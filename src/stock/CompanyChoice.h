#pragma once

#include "data/Database.h"
#include "stock/CompanyRecord.h"

#include <QList>

// Finds the company typed into a card line's company cell, by the first letters of the
// name (in any case) or by its number.
class CompanyChoice {
public:
    explicit CompanyChoice(const Database& db) : database(db) {}

    // By name; empty when the statement fails.
    QList<CompanyRecord> find(const QString& typed) const;

private:
    Database database;
};
