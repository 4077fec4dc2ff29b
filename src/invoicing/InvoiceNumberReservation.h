#pragma once

// Reserves the next sale invoice number for this workstation; every new invoice of a
// sheet takes one, and the sheet shows it.
class InvoiceNumberReservation {
public:
    virtual ~InvoiceNumberReservation() = default;
    virtual long long reserve() = 0;
};
