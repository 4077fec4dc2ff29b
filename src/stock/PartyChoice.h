#pragma once

#include "data/Database.h"
#include "stock/PartyRecord.h"

#include <QDate>
#include <QList>
#include <optional>

// Finds the party typed into the "Party Code:" box, by the first letters of the name or by
// the account number, and the figures the card shows for it.
class PartyChoice {
public:
    explicit PartyChoice(const Database& db) : database(db) {}

    // Parties whose name begins with `typed` or whose account is its value, by name; empty
    // when the statement fails.
    QList<PartyRecord> find(const QString& typed) const;
    // The party of one account; none when there is no such party or the statement fails.
    std::optional<PartyRecord> byAccount(long long accno) const;
    // The party's opening balance of its latest day up to `day`; 0 when there is none.
    double latestOpening(long long accno, const QDate& day) const;

private:
    Database database;
};
