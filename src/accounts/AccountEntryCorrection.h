#pragma once

#include "accounts/AccountEntry.h"

#include <QDate>
#include <QList>
#include <optional>

class Database;
class Session;
class SqlError;

// The tab " Edit Cedit Debit": one account's entries, a single entry's credit and debit
// corrected or the entry deleted. A correction posts its difference wherever the entry's first
// posting wrote, in one transaction: a movement row of today for the difference (`Loan`,
// `Cash`, `PartyLoan`, `CashPaid`) and its cash in hand where the first posting had them, the
// balance (the entry's line from the one before it, the later lines moved by the change),
// today's day summary and the account's balance sheet row; a bill's
// payment moves the bill's received amount too. A deletion is a correction to nothing. A bill's
// or card's own line moves only by what was paid on it.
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
    // What raises the account's balance and what lowers it.
    struct Amounts {
        double raising = 0;
        double lowering = 0;
    };
    // The entry corrected to `corrected`, or deleted without it, with its difference posted.
    void postDifference(const Database& db, long long accno, long long number,
                        std::optional<Amounts> corrected) const;
    void postCash(const Database& db, int kind, long long reference, const QString& detail,
                  double change, const QDate& today) const;
    bool refusedNumber(const QString& typed, const QString& box) const;
    void failed(const Database& db, const SqlError& error) const;

    Session& session;
    Side side;
};
