/*
 * Lays out one invoice as fixed-column condensed text on a TextPage. It prints a double-width
 * title and customer line, then the address, date and time block and a ruled table with one line
 * per row. After the table come a totals row, the indented billed total and, only when there is a
 * previous reference, the balance lines. Columns are absolute positions, so a header caption and
 * the values under it must be moved together. InvoicePrintParts supplies the shared heading,
 * billed and ending lines.
 */
#include "invoicing/InvoiceStyleSmallFont.h"

#include "base/Rounding.h"
#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

void InvoiceStyleSmallFont::write(TextPage& page, const InvoicePrintData& data) {
    using namespace PrinterControl;
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    constexpr int Width = 135;
    constexpr int Indent = 35;
    // Works out to 64: the indent of 35, the 16-character caption "Invoice Total : ", then 13
    // columns for the right-aligned amount, so billedLines can end its amounts under the invoice
    // total.
    constexpr int TotalEnd = Indent + 16 + 13; // the caption, then the amount in 13
    const QString indent(Indent, ' ');

    // The 40 blanks go out with condensed off, and condensed and double width are switched on only
    // before the title text.
    page.line()
        .control(CondensedOff)
        .at(1, QString(40, ' '))
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("INVOICE")
        .control(CondensedOn);
    Parts::headingLines(page, data);
    page.line()
        .control(CondensedOn)
        .control(DoubleWidth)
        .at(1, "Customer :" + data.customerName)
        .control(CondensedOff);
    page.line().at(1, "Address  : " + data.address).at(57, "Date       :" + Parts::date(data));
    page.line().at(1, "City     : " + data.city).at(57, "Time       :" + Parts::time(data));
    page.line().at(1, "Invoice No :" + QString::number(data.invoiceNumber));

    page.rule(Width);
    page.line()
        .at(1, "S#")
        .at(8, "CODE")
        .at(18, " QTY")
        .at(31, "PRODUCT NAME")
        .at(65, "Batch ")
        .at(77, "TRADE")
        .at(89, "GROSS")
        .at(99, "DISC")
        .at(111, "S.TAX")
        .at(125, "NET AMOUNT");
    page.rule(Width);
    for (int index = 0; index < data.rows.size(); ++index) {
        const InvoicePrintData::Row& row = data.rows.at(index);
        // Names are upper-cased and given NameWidth (30) as their width, starting at column 31 so
        // they end before the batch column at 65.
        TextPage::Line& printed = page.line()
                                      .at(1, QString::number(index))
                                      .at(8, row.code)
                                      .rightAt(18, QString::number(row.quantity))
                                      .at(31, row.name.toUpper(), NameWidth)
                                      .at(65, row.batch)
                                      .rightAt(81, row.price)
                                      .rightAt(92, row.gross);
        // The percent sign is written only when the row has a discount, just after the value that
        // ends at column 101.
        if (!row.discount.isEmpty())
            printed.rightAt(101, row.discount).at(102, "%");
        printed.rightAt(114, row.tax).rightAt(133, row.net);
    }

    page.rule(Width);
    // The caption carries the row count, and only the gross sum is rounded before formatting; the
    // other sums are formatted as they are.
    page.line()
        .at(1, "Invoice Total : " + QString::number(data.rows.size()) + QString(84, ' ') +
                   Amount::money(Rounding::rounded(data.grossSum)))
        .rightAt(101, Amount::money(data.discountSum))
        .at(111, Amount::money(data.taxSum))
        .rightAt(133, Amount::money(data.gross));
    page.rule(Width);
    page.line()
        .at(1, indent)
        .control(CondensedOn)
        .append("Invoice Total : ")
        .appendRight(13, Amount::whole(data.gross));
    Parts::billedLines(page, data, Indent + 1, TotalEnd);
    // The previous balance, cash received and net balance are printed only when previousRef is
    // set; otherwise the page goes straight to the ending lines.
    if (data.previousRef) {
        page.line()
            .at(1, indent + "Prev Balance  : ")
            .appendRight(13, Amount::money(data.previousBalance));
        page.line()
            .at(1, indent + "Received Cash : ")
            .appendRight(13, Amount::money(data.received));
        page.line().at(1, indent + QString(37, '='));
        page.line().at(1, indent + "Net Balance   : " + Amount::whole(data.netBalance()));
    }
    Parts::ending(page, data);
}
