#pragma once

#include "invoicing/LoadedInvoice.h"

// The stock side of amending a loaded invoice that the sheet calls while lines change.
class InvoiceAmendment {
public:
    virtual ~InvoiceAmendment() = default;
    // A saved line (not the last one) was deleted: give its quantity back to the item now.
    virtual void giveBack(const LoadedInvoice::SavedLine& line) = 0;
};
