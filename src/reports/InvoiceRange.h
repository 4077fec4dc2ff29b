#pragma once

// What the invoice-range reports are asked for: the invoices from `start` to `end` (both
// included) of the customers of one sales area.
struct InvoiceRange {
    long long start = 0;
    long long end = 0;
    long long area = 0;
};
