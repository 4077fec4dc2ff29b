#pragma once

#include "accounts/AccountList.h"
#include "accounts/AccountRow.h"
#include "accounts/AccountSaved.h"
#include "books/CounterAccounts.h"
#include "data/UnansweredSave.h"

#include <optional>

class Database;
class Session;

// The customers' panel of credit and debt ("TO Receive"): the customers with the total to
// receive, finding one by number or name, and "&Save Changes", which posts cash received from
// a customer and cash lent to one, each three ways: the movement row (`cash`, `Loan`), cash in
// hand and the customer's account entry; then the balance, today's day summary and the
// customer's balance sheet row, all from the recomputed account, in one transaction.
class CustomerAccounts {
public:
    static constexpr auto Title = "Credit Debt Information";
    // Accounts 1 to 3 are the counter sales: shown, never posted to.
    static constexpr long long LastCounterAccount = CounterAccounts::Last;

    // What the panel holds when "&Save Changes" runs.
    struct Entry {
        QString number;
        QString name;
        QString detail;
        QString amount; // the balance shown; only its presence counts
        QString received;
        QString credit;
    };

    explicit CustomerAccounts(Session& session) : session(session) {}

    // Every customer in the table's order, with the sum of their balances. Errors pass to
    // the caller as SqlError.
    AccountList load() const;
    // Enter in "Acc Number": the customer of that number and those whose name begins with
    // the typed text, by name. Errors pass to the caller as SqlError.
    QList<AccountRow> find(const QString& typed) const;

    // "&Save Changes". Refusals and a failure are said through the prompter; a failure
    // writes nothing. A save whose answer the server never gave is looked for before the
    // next: found, the same entry is shown as saved and not posted twice.
    AccountSaved save(const Entry& entry);

    // "Account Report" and "Edit" need an account above the counter sales.
    static bool hasEntries(long long accno) { return accno > LastCounterAccount; }
    // What a save says of money typed for a counter account, which keeps no entries.
    static QString counterAccountRefusal(long long accno);

private:
    using Unanswered = UnansweredSave<AccountSaved>;

    // Before a save asking for `request`: the one kept after its answer was lost, looked for.
    // What to return in place of posting (the same entry found saved, or refused while the
    // server can not tell); nothing when this save may post.
    std::optional<AccountSaved> earlierSave(const Database& db, const QString& request);
    double post(long long accno, const QString& name, const QString& detail, double received,
                double credit) const;

    Session& session;
    Unanswered unanswered;
};
