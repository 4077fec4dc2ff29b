#pragma once

class InvoiceSheet;

// What the sheet's save keys call: the save of an invoice (F5, F4 with printing), the
// printout, and the posting of the amount received ("Save This"). The sheet asks its
// questions and refuses what it must before it calls; without a saving it saves nothing.
class InvoiceSaving {
public:
    virtual ~InvoiceSaving() = default;

    // Saves the sheet's invoice (a return invoice when the sheet is one) with its payment,
    // marks the sheet saved (InvoiceSheet::markSaved) when it is, and prints it when `print`
    // asks and the payment allows. Returns whether it was saved.
    virtual bool save(InvoiceSheet& sheet, bool print) = 0;
    // "Save This" on a saved account invoice.
    virtual void postRecovery(InvoiceSheet& sheet) = 0;
};
