#pragma once

class TextPage;
struct InvoicePrintData;

// Text style 4: 78 columns with the amounts in cells, for laser printers taking raw text.
class InvoiceStyleCells {
public:
    static constexpr int NameWidth = 20;
    static void write(TextPage& page, const InvoicePrintData& data);
};
