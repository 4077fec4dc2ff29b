#pragma once

#include <QString>

class TextPage;
struct InvoicePrintData;

// What the text printouts of an invoice share: the shop's heading lines, the customer block
// of the 78-column styles and the lines under the total. They read the print data; the
// amount texts are InvoiceAmountText's.
class InvoicePrintParts {
public:
    static QString date(const InvoicePrintData& data);
    static QString time(const InvoicePrintData& data);

    // The company name in double width, the address, the telephone and an empty line, each
    // at its column; nothing unless the headings print.
    static void headingLines(TextPage& page, const InvoicePrintData& data, int companyColumn = 1,
                             int addressColumn = 1, int telephoneColumn = 1);
    // The half-page item columns' heading between two rules of `width`.
    static void halfPageColumns(TextPage& page, int width);
    // Account, name, address and city with the date, time and number at column 55.
    static void customerBlock(TextPage& page, const InvoicePrintData& data);
    // Under a style's invoice total, which shows the gross: the over-all discount and the
    // billed net, when a discount was given, so that the paper never shows more than is owed.
    static void billedLines(TextPage& page, const InvoicePrintData& data, int captionColumn,
                            int amountEnd);
    // The ending height's empty lines.
    static void ending(TextPage& page, const InvoicePrintData& data);
};
