#pragma once

#include "books/PartyDaySummary.h"
#include "data/Database.h"

#include <QDate>
#include <QString>

// What every posting to a party's account ends with: the account recomputed from its entries,
// and today's `PartyNet` row and the party's `liab` row both taken from that figure, so the
// three never part. Run inside the caller's WriteTransaction; errors pass to it as SqlError.
class PartyPosting {
public:
    PartyPosting(const Database& db, long long accno, const QString& name, const QDate& today)
        : database(db), accno(accno), name(name), today(today) {}

    // Returns the amount owed to the party, from the whole account recomputed.
    double settle(PartyDaySummary::Opening opening = PartyDaySummary::Opening::Carried) const;
    // The same after entries only added at the account's end: they are carried on from the
    // last stored balance, whatever the account's history.
    double settleAdded(PartyDaySummary::Opening opening = PartyDaySummary::Opening::Carried) const;
    // The same after one entry (`line`, its rowid) was changed or added anywhere: the entries
    // after it move by what it changed.
    double settleFrom(long long line) const;
    // The day row and the sheet row at `amount`, for a party whose account has no entry.
    void keepRows(double amount, PartyDaySummary::Opening opening) const;

private:
    Database database;
    long long accno;
    QString name;
    QDate today;
};
