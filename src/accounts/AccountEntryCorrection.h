#pragma once

#include "accounts/AccountEntry.h"

#include <QList>

class Database;
class Session;
class SqlError;

// The tab " Edit Cedit Debit": one account's entries, a single entry's credit and debit
// corrected or the entry deleted, each with the account's balance recomputed in the same
// transaction.
class AccountEntryCorrection {
public:
    enum class Side { Customer, Party };

    AccountEntryCorrection(Session& session, Side side) : session(session), side(side) {}

    // Whether the account has entries to correct: a customer above the counter sales, a
    // party above 0.
    bool accepts(long long accno) const;
    // The line over the grid.
    QString heading(long long accno, const QString& name) const;
    // The account's entries in order. Errors pass to the caller as SqlError.
    QList<AccountEntry> entries(long long accno) const;

    // "Save": the entry's credit and debit; the detail is not changed. Both 0 or less is
    // refused. True when written.
    bool save(long long accno, long long number, const QString& credit, const QString& debit) const;
    // "Delete", after the question. True when deleted.
    bool remove(long long accno, long long number) const;

private:
    bool refusedNumber(const QString& typed, const QString& box) const;
    void failed(const Database& db, const SqlError& error) const;

    Session& session;
    Side side;
};
