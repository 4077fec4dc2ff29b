#pragma once

#include "accounts/AccountList.h"
#include "accounts/AccountRow.h"
#include "accounts/AccountSaved.h"
#include "data/UnansweredSave.h"

#include <optional>

class Database;
class Session;
class SqlError;

// The parties' panel of credit and debt ("TO Pay (Party Payments)"): the parties with the
// total to pay, finding one by number or name, a new party with its opening amount ("Clear
// &To Add New", "A&dd"), and "Sa&ve Changes", which posts cash paid to a party and cash
// received from one, each three ways: the movement row (`cashpaid`, `partyLoan`), cash in
// hand and the party's account entry; then the amount owed, today's `PartyNet` row and the
// party's `liab` row, all from the recomputed account, in one transaction.
class PartyAccounts {
public:
    static constexpr auto Title = "Credit Debt Information";
    static constexpr auto PickHeading =
        "Acc No        Name                                                       Balance";

    // What the panel holds when "A&dd" or "Sa&ve Changes" runs.
    struct Entry {
        QString number;
        QString name;
        QString detail;
        QString amount; // the opening amount of a new party; for a save only its presence
        QString paid;
        QString received;
    };

    explicit PartyAccounts(Session& session) : session(session) {}

    // Every party in the table's order (a party without a name first leaves the table), its
    // name in capitals or "----", with the sum of the amounts. Errors pass to the caller as
    // SqlError.
    AccountList load() const;
    // Enter in "Acc Number": the party of that number and those whose name begins with the
    // typed text, by name. Errors pass to the caller as SqlError.
    QList<AccountRow> find(const QString& typed) const;
    // "Clear &To Add New": the first number no party has. Errors pass as SqlError.
    long long proposedNumber() const;

    // "A&dd": a new party with its opening amount, which becomes its first entry (a negative
    // one too: what the party owes the shop).
    AccountSaved add(const Entry& entry) const;
    // "Sa&ve Changes". With nothing paid or received only the name is stored. A save whose
    // answer the server never gave is looked for before the next: found, the same entry is
    // shown as saved and not posted twice.
    AccountSaved save(const Entry& entry);

    // "Account Details" and "Edit" need a party number above 0.
    static bool hasEntries(long long accno) { return accno > 0; }

private:
    using Unanswered = UnansweredSave<AccountSaved>;

    double post(const Database& db, long long accno, const QString& name, const Entry& entry,
                double paid, double received) const;
    void failed(const QString& what, const Database& db, const SqlError& error) const;

    Session& session;
    Unanswered unanswered;
};
