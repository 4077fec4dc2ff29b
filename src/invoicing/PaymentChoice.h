#pragma once

#include <QString>

// How an invoice is paid, as the shop keeper answered before the save: the save itself asks
// nothing.
struct PaymentChoice {
    enum class Kind {
        // All of it now: a counter sale, or an account bill that "Is the bill in Credit?"
        // answered No.
        PaidInFull,
        // On credit for now: the books show it unpaid until "Save This" records a payment.
        OnCredit,
        // `received` now, the rest on credit, with the customer's balance posted at once
        // (the "Always on Credit" and "Always on Debit" switches, and "Save This").
        Received,
    };

    // An account without a `customer` row: made with these answers when `create` is set.
    struct NewCustomer {
        bool create = false;
        QString name;
        QString address;
        QString city;
    };

    Kind kind = Kind::PaidInFull;
    double received = 0;
    NewCustomer customer;

    // What is received now with a payment posted with the customer's balance.
    double receivedNow() const { return kind == Kind::OnCredit ? 0.0 : received; }

    static PaymentChoice paidInFull() { return {}; }
    static PaymentChoice onCredit() { return {Kind::OnCredit, 0, {}}; }
    static PaymentChoice receiving(double amount, NewCustomer customer) {
        return {Kind::Received, amount, std::move(customer)};
    }
};
