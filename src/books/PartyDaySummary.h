#pragma once

#include "data/Database.h"

#include <QDate>

// A party's day row (`PartyNet`): the amount owed at the end of the day and `Op`, the amount
// at the last closing. A posting to a party's account keeps only today's row, at the
// account's recomputed amount, and drops the party's rows of other days.
class PartyDaySummary {
public:
    // Where a row added today takes its Op from.
    enum class Opening { Zero, Carried };

    explicit PartyDaySummary(const Database& db) : database(db) {}

    // Today's row at `amount`; added when missing, with Op 0 for a new party or else the Op of
    // the party's latest earlier row (empty when it has none). Run inside the posting's
    // transaction.
    void keep(long long accno, const QDate& day, double amount, Opening opening) const;

private:
    Database database;
};
