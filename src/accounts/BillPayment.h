#pragma once

#include "data/PendingBill.h"
#include "data/UnansweredSave.h"

#include <optional>

#include <QString>

class Database;
class Session;

// Money received against one sale invoice not fully paid ("Customer Payments"): the login
// password opens "Current Submission" with the amount still open, and "&OK" raises the bill's
// received amount and, for an account customer, posts the money as a customer receipt does
// (a `cash` row of its own, cash in hand, an account entry, the balance, today's day summary and
// the balance sheet row from the recomputed account), all in one transaction. A payment is in
// rupees and paise, as the bill keeps its amounts; it is compared with the open amount in exact
// cents, against the bill as the file holds it under the write lock.
class BillPayment {
public:
    static constexpr auto Title = "Customer Payments";

    enum class Outcome {
        Nothing, // no amount, no password yet, or the bill is gone: nothing said, nothing written
        Refused, // said; keep the cursor in "Current Submission"
        Failed,  // said with its cause; nothing written
        Posted,  // "Received" shows the new amount; "Current Submission" goes back to "0"
    };

    BillPayment(Session& session, const PendingBill& bill);

    // The bill as last read: the caller's at first, the file's after each "&OK".
    const PendingBill& bill() const { return pending; }
    bool passwordAccepted() const { return accepted; }

    // Enter in "Pass Word": the login password, checked through its stored hash. A wrong one
    // says "Invalid PassWord" and leaves "Current Submission" shut.
    bool checkPassword(const QString& typed);
    // What "Current Submission" offers once the password is accepted: the open amount to the
    // cent, with two decimals.
    QString outstandingText() const;
    // Enter in "Current Submission": true when the amount may go on to "&OK"; an amount beyond
    // the open amount, or one that is no amount of money, is said.
    bool checkAmount(const QString& typed) const;
    // "&OK".
    Outcome submit(const QString& typed);

    // An amount in whole cents, halves away from zero.
    static long long centsOf(double amount);

private:
    using Unanswered = UnansweredSave<PendingBill>;

    // Before a payment asking for `request`: the one kept after its answer was lost, looked
    // for. Posted when it took and is the same; Failed while the server can not tell; nothing
    // when this payment may be written.
    std::optional<Outcome> earlierPayment(const Database& db, const QString& request);
    // An amount of money from 0; else says why not.
    bool amountTyped(const QString& typed) const;
    // Writes the payment inside the caller's transaction.
    void post(long long invoiceRow, double amount, double received) const;

    Session& session;
    PendingBill pending;
    bool accepted = false;
    Unanswered unanswered;
};
