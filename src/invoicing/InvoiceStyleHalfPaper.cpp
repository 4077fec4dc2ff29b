/*
 * Writes an invoice as 66-column condensed text for half-page forms. It starts with the settings'
 * reverse feed, then the shared heading lines and a customer header with date and time. Item rows
 * follow under the shared half-page columns, then totals with the over-all discount when there is
 * one. A double-width billed total comes after. A previous and net balance print for referenced
 * accounts above 3. Lines are appended in order to the TextPage.
 */
#include "invoicing/InvoiceStyleHalfPaper.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

void InvoiceStyleHalfPaper::write(TextPage& page, const InvoicePrintData& data) {
    using namespace PrinterControl;
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    constexpr int Width = 66;
    constexpr int TotalEnd = 32;

    // All reverse-feed codes go on the first line, one for each count in data.reverseFeed. Zero or
    // less sends none.
    TextPage::Line& feed = page.line().control(CondensedOn);
    for (int i = 0; i < data.reverseFeed; ++i)
        feed.control(reverseFeed());
    Parts::headingLines(page, data, 16, 8, 13);
    page.line().at(1, QString(20, ' ')).control(CondensedOn).control(DoubleWidth).append("INVOICE");
    page.line().at(1, "Customer : " + data.customerName);
    page.line().at(1, "Address  : " + data.address).at(46, "Date       :" + Parts::date(data));
    page.line().at(1, "City     : " + data.city).at(46, "Time       :" + Parts::time(data));
    page.line().at(1, "Invoice No :" + QString::number(data.invoiceNumber));

    Parts::halfPageColumns(page, Width);
    for (const InvoicePrintData::Row& row : data.rows) {
        page.line()
            .at(1, row.name, NameWidth)
            .rightAt(25, QString::number(row.quantity))
            .rightAt(38, row.price)
            .rightAt(47, row.tax)
            .rightAt(53, row.discount)
            .rightAt(65, row.net);
    }

    page.rule(Width);
    // The price column's total is the summed gross (grossSum), not the net gross that ends the
    // row.
    page.line()
        .at(1, "Totals :" + QString::number(data.rows.size()))
        .rightAt(38, Amount::money(data.grossSum))
        .rightAt(53, Amount::money(data.discountSum))
        .rightAt(65, Amount::money(data.gross));
    // The special discount line appears only for a positive over-all discount.
    if (data.overallDiscount > 0)
        page.line().at(1, "Spl. Discount :").rightAt(66, Amount::money(data.overallDiscount));
    page.rule(Width);
    // The total uses billed(), not gross, and is right-aligned to column 32 in double width.
    page.line()
        .control(CondensedOn)
        .control(DoubleWidth)
        .at(1, "Invoice Total : ")
        .rightAt(TotalEnd, Amount::whole(data.billed()));
    // This block has no received cash line. The net balance follows the previous balance directly.
    if (data.previousRef && data.account > 3) {
        page.line()
            .at(1, "Prev Balance  : ")
            .rightAt(TotalEnd, Amount::money(data.previousBalance));
        page.rule(65, '=');
        page.line().at(1, "Net Balance   : " + Amount::whole(data.netBalance()));
    }
    Parts::ending(page, data);
}
