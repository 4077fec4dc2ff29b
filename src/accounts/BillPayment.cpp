/*
 * Takes a payment on one invoice that is not fully paid. `checkPassword` sets `accepted`, which
 * `submit` requires. `checkAmount` screens the typed amount against the bill as last read.
 * `submit` then reads the bill again in a write transaction, raises `Rec` and, for an account
 * customer, posts a receipt, all only when the amount still fits. Every comparison goes through
 * `centsOf`, so money is compared in whole cents. Before writing, `earlierPayment` consults the
 * kept record of a payment whose answer was lost, so a repeated "&OK" is not posted twice.
 */
#include "accounts/BillPayment.h"

#include "accounts/CustomerAccounts.h"
#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/CustomerPosting.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LoginPassword.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <cmath>
#include <optional>

namespace {

constexpr auto SubmissionBox = "Current Submission";

// An open amount as the refusal says it: "600", "600.5", "600.25".
QString openAmountText(long long cents) {
    // Trailing zeros and then a bare point are cut: 60000 cents gives "600.00" and then "600",
    // 60050 gives "600.5", and 60025 stays "600.25".
    QString text = QString::number(double(cents) / 100, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

} // namespace

BillPayment::BillPayment(Session& session, const PendingBill& bill)
    : session(session), pending(bill) {}

long long BillPayment::centsOf(double amount) {
    // `llround` takes the scaled value to the nearest whole cent, halves away from zero, absorbing
    // floating error such as 0.1 * 100 not being exactly 10.
    return std::llround(Rounding::formattedValue(amount, 2) * 100);
}

bool BillPayment::checkPassword(const QString& typed) {
    // Overwritten on every check, so a wrong password typed after a right one shuts "Current
    // Submission" again.
    accepted = LoginPassword(session).matches(typed);
    if (!accepted)
        session.prompter().inform("Invalid PassWord", "Invalid", Prompter::Icon::Critical);
    return accepted;
}

QString BillPayment::outstandingText() const {
    // Subtracted in cents, so a total of 1000.10 with 400.05 received gives exactly 600.05.
    return Rounding::formatted(double(centsOf(pending.billTotal) - centsOf(pending.received)) / 100,
                               2);
}

bool BillPayment::amountTyped(const QString& typed) const {
    return NumberRule(NumberRule::Kind::Money, SubmissionBox).check(typed, session.prompter());
}

bool BillPayment::checkAmount(const QString& typed) const {
    if (!amountTyped(typed))
        return false;
    Prompter& prompter = session.prompter();
    const long long open = centsOf(pending.billTotal) - centsOf(pending.received);
    // Measured against the bill this window last read; `submit` measures again against the file.
    if (centsOf(TypedNumber::valueOf(typed)) > open) {
        prompter.inform("Received amount exceeding the balance", "Exceed",
                        Prompter::Icon::Critical);
        return false;
    }
    return true;
}

BillPayment::Outcome BillPayment::submit(const QString& typed) {
    // Without an accepted password nothing is checked or said.
    if (!accepted)
        return Outcome::Nothing;
    if (!amountTyped(typed))
        return Outcome::Refused;
    Prompter& prompter = session.prompter();
    const long long cents = centsOf(TypedNumber::valueOf(typed));
    // An amount that comes to 0 cents writes nothing and says nothing.
    if (cents <= 0)
        return Outcome::Nothing;

    const Database db(session);
    // Key of invoice and cents: invoice 57 paying 600.50 gives "57|60050". A kept earlier payment
    // with the same key counts as this one.
    const QString request = QString::number(pending.invoiceNumber) + '|' + QString::number(cents);
    if (const std::optional<Outcome> earlier = earlierPayment(db, request))
        return *earlier;
    std::optional<long long> openCents; // set when the bill was read
    bool posted = false;
    PendingBill after = pending; // the bill as the payment leaves it
    try {
        // The bill is read again under the write lock: another counter may have taken a
        // payment on it since this window opened, and this one counts after that one.
        WriteTransaction transaction(db);
        const std::optional<QVariantList> row = db.firstRow(
            "select rowid, coalesce(BillTot,0), coalesce(Rec,0) from invpar where invno=? "
            "order by rowid limit 1",
            {pending.invoiceNumber});
        if (row) {
            const double billTotal = row->at(1).toDouble();
            const double received = row->at(2).toDouble();
            // Open amount from the file, not from `pending`, so a payment taken on another counter
            // meanwhile is counted.
            openCents = centsOf(billTotal) - centsOf(received);
            if (cents <= *openCents) {
                // New received total summed in cents: 400.05 received plus 20010 cents gives
                // 600.15.
                const double newReceived = double(centsOf(received) + cents) / 100;
                post(row->at(0).toLongLong(), double(cents) / 100, newReceived);
                after.billTotal = billTotal;
                after.received = newReceived;
                transaction.commit();
                posted = true;
                // `pending` moves to the new figures only after the commit returned, so a failed
                // commit leaves the window's bill as it was.
                pending = after;
            } else {
                // A refused amount still brings the window's bill up to the file's, so
                // `outstandingText` and the next check use the current figures.
                pending.billTotal = billTotal;
                pending.received = received;
            }
        }
    } catch (const SqlError& error) {
        // The failure message is built from the bill as this payment would have left it and its
        // request key.
        prompter.message(unanswered.failure("The payment", db, error, after, request), Title,
                         Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return Outcome::Failed;
    }
    if (posted)
        return Outcome::Posted;
    // No row for the invoice: the bill is gone, and nothing is said.
    if (!openCents)
        return Outcome::Nothing;
    // Said once the write lock is given back, so no other counter waits on the message.
    prompter.inform("Balance is only Rs: " + openAmountText(*openCents) + ". Can not Submit",
                    "Invalid", Prompter::Icon::Critical);
    return Outcome::Refused;
}

std::optional<BillPayment::Outcome> BillPayment::earlierPayment(const Database& db,
                                                                const QString& request) {
    // None and DidNotTake let this payment go ahead. While the server can not tell, writing could
    // post the kept payment a second time, so this one stops.
    switch (unanswered.lookFor(db)) {
    case Unanswered::Earlier::None:
    case Unanswered::Earlier::DidNotTake:
        return std::nullopt;
    case Unanswered::Earlier::CannotTell:
        session.prompter().message(FailureCause::unanswered("The payment", db), Title,
                                   Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return Outcome::Failed;
    case Unanswered::Earlier::Took:
        break;
    }
    // True when the kept payment asked for the same invoice and cents as this one.
    const bool same = unanswered.asked(request);
    const PendingBill took = unanswered.take();
    // The amount said is what the kept payment added: its received total minus the one this window
    // held.
    session.prompter().inform(
        Unanswered::tookText("The payment of Rs " +
                                 Rounding::formatted(took.received - pending.received, 2) +
                                 " on invoice No " + QString::number(took.invoiceNumber),
                             same),
        Title);
    pending = took;
    // Another amount is measured against the bill as that payment left it.
    if (!same)
        return std::nullopt;
    // Same request: answered as posted without writing again.
    return Outcome::Posted;
}

void BillPayment::post(long long invoiceRow, double amount, double received) const {
    const Database db(session);
    db.run("update invpar set Rec=? where rowid=?", {received, invoiceRow});
    // The counter sales keep no account: the bill alone records the payment.
    const long long accno = pending.accountNumber;
    // Accounts numbered up to `LastCounterAccount` are counter sales; for them only `Rec` is
    // updated.
    if (accno <= CustomerAccounts::LastCounterAccount)
        return;
    const QString invno = QString::number(pending.invoiceNumber);
    const CustomerPosting posting(db, accno, pending.name, session.clock().today());
    // The receipt carries this payment's amount, not the new received total.
    posting.receive(
        {amount, pending.invoiceNumber, "Submission in peding bill from  " + pending.name,
         "Amount received in Pending Bill No: " + invno + " ( By " +
             QString::number(session.salesmanNumber()) + " : " + session.workstationTag() + " )"});
    posting.settle({0, 0, 0, amount}, true);
}
