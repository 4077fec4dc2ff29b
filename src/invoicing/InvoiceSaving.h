#pragma once

class InvoiceSheet;

// What the sheet's save keys call: the save of an invoice (F5, F4 with printing), the
// printout, and the posting of the amount received ("Save This"). The sheet asks its
// questions and refuses what it must before it calls; without a saving it saves nothing.
class InvoiceSaving {
public:
    virtual ~InvoiceSaving() = default;

    // Saves the sheet's invoice (a return invoice when the sheet is one) and runs the
    // payment step; marks the sheet saved (InvoiceSheet::markSaved) when it is. Returns
    // whether it was saved. The sheet prints a counter sale itself after an F4 save.
    virtual bool save(InvoiceSheet& sheet, bool print) = 0;
    virtual void print(InvoiceSheet& sheet) = 0;
    // "Save This" on a saved account invoice.
    virtual void postRecovery(InvoiceSheet& sheet) = 0;
};
