#pragma once

class TextPage;
struct InvoicePrintData;

// Text style 1: 66 condensed columns for pre-printed half-page forms, after the settings'
// reverse feed; the only style that prints the over-all discount.
class InvoiceStyleHalfPaper {
public:
    static constexpr int NameWidth = 20;
    static void write(TextPage& page, const InvoicePrintData& data);
};
