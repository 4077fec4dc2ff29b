#pragma once

class TextPage;
struct InvoicePrintData;

// Text style 3: 122 condensed columns with the lines in a box.
class InvoiceStyleBoxed {
public:
    static constexpr int NameWidth = 30;
    static void write(TextPage& page, const InvoicePrintData& data);
};
