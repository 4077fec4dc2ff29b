#pragma once

struct InvoicePrintData;
struct PageText;

// Text style 6: the invoice on a page printer through the printing service, in the
// printer's draft font, the shop's heading in a larger one.
class InvoiceStylePage {
public:
    static constexpr int NameWidth = 30;
    static constexpr const char* DraftFont = "draft 10cpi";
    static constexpr int DraftSize = 10;
    static constexpr const char* HeadingFont = "ROMAN 6CPI";
    static constexpr int HeadingSize = 14;

    static PageText write(const InvoicePrintData& data);
};
