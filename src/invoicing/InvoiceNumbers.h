#pragma once

#include "invoicing/InvoiceNumberReservation.h"

class Session;

// Invoice numbers kept apart between workstations through `NWLog`: each workstation holds
// one reserved number until an invoice is saved with it. The workstation whose row came
// first keeps a number that two of them took.
class InvoiceNumbers : public InvoiceNumberReservation {
public:
    explicit InvoiceNumbers(Session& session);

    // The workstation's reserved number while no invoice carries it, else a new one past
    // the last invoice and every other reservation.
    long long reserve() override;
    // The 2-second check: when a workstation registered earlier holds `current`, moves on
    // to the next free number and records it. Returns the sheet's number; a failure throws,
    // for the timer to say.
    long long check(long long current);
    // Inside the save's write transaction: `number` when no invoice carries it and no
    // workstation registered earlier holds it, else the next free number, recorded for this
    // workstation. Two workstations that reserved at the same instant never save one number.
    long long confirm(long long number);

private:
    Session& session;
};
