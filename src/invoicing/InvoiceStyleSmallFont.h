#pragma once

class TextPage;
struct InvoicePrintData;

// Text style 0: 136 condensed columns with code, batch, gross, discount and tax.
class InvoiceStyleSmallFont {
public:
    static constexpr int NameWidth = 30;
    static void write(TextPage& page, const InvoicePrintData& data);
};
