#pragma once

class TextPage;
struct InvoicePrintData;

// Text style 2: 78 columns in large print, quantities and names led by dashes.
class InvoiceStyleDashLeaders {
public:
    static constexpr int NameWidth = 24;
    static void write(TextPage& page, const InvoicePrintData& data);
};
