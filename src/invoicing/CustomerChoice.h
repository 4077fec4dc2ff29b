#pragma once

#include "data/Database.h"
#include "invoicing/CustomerRecord.h"

#include <QList>
#include <QString>
#include <optional>

// Finds the customer typed into the account box: by the first letters of the name or by
// the account number.
class CustomerChoice {
public:
    // Typed in the account box, it leaves the customer as it is and clears the name.
    static constexpr long long NamedCounterSale = 1000;

    explicit CustomerChoice(const Database& db) : database(db) {}

    // Customers whose name begins with `typed` or whose account number is its value,
    // by name; empty when the statement fails.
    QList<CustomerRecord> find(const QString& typed) const;
    // The statement `find` runs for `typed`: the name's range, then the account number.
    static QString findStatement(const QString& typed);
    std::optional<double> balanceOf(long long accno) const;

private:
    Database database;
};
