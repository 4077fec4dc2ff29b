/*
 * Writes the text blocks the invoice styles share onto a TextPage. These are the date and time
 * strings, the optional shop heading, the half-page column heading, the customer block, the
 * discount and billed lines under the total, and the trailing blank lines. Every method is static
 * and keeps no state, using only the page, the data and the columns it is given. A style therefore
 * calls them in whatever order it wants the blocks to appear.
 */
#include "invoicing/InvoicePrintParts.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

QString InvoicePrintParts::date(const InvoicePrintData& data) {
    // Day, month and four-digit year, zero-padded and separated by dashes.
    return data.date.toString("dd-MM-yyyy");
}

QString InvoicePrintParts::time(const InvoicePrintData& data) {
    // 24-hour clock with seconds.
    return data.time.toString("HH:mm:ss");
}

void InvoicePrintParts::headingLines(TextPage& page, const InvoicePrintData& data,
                                     int companyColumn, int addressColumn, int telephoneColumn) {
    // With the headings switch off, nothing is added, not even the trailing blank line.
    if (!data.headings)
        return;
    // The double-width control is set on the company line only.
    page.line().control(PrinterControl::DoubleWidth).at(companyColumn, data.company);
    page.line().at(addressColumn, data.shopAddress);
    page.line().at(telephoneColumn, data.telephone);
    page.blank();
}

void InvoicePrintParts::halfPageColumns(TextPage& page, int width) {
    page.rule(width);
    // The captions sit at fixed columns whatever `width` is, so `width` changes only the rules.
    page.line()
        .at(1, "ITEM NAME")
        .at(25, "QTY")
        .at(34, "TRADE")
        .at(44, "STAX")
        .at(50, "DISC")
        .at(58, "NET AMOUNT");
    page.rule(width);
}

void InvoicePrintParts::customerBlock(TextPage& page, const InvoicePrintData& data) {
    // One right-hand column, 55, is shared by date, time and invoice number so they line up.
    constexpr int Right = 55;
    page.line()
        .at(1, "Account No    : " + QString::number(data.account))
        .at(Right, "Date : " + date(data));
    page.line().at(1, "CUSTOMER NAME : " + data.customerName);
    page.line().at(1, "Address       : " + data.address).at(Right, "Time : " + time(data));
    page.line()
        .at(1, "City          : " + data.city)
        .at(Right, "Invoice No: " + QString::number(data.invoiceNumber));
}

void InvoicePrintParts::billedLines(TextPage& page, const InvoicePrintData& data, int captionColumn,
                                    int amountEnd) {
    // A zero or negative discount prints nothing, leaving the style's own total as the amount
    // owed.
    if (data.overallDiscount <= 0)
        return;
    page.line()
        .at(captionColumn, "Spl. Discount :")
        .rightAt(amountEnd, InvoiceAmountText::money(data.overallDiscount));
    // The net uses InvoiceAmountText::whole, while the discount above it uses money.
    page.line()
        .at(captionColumn, "Net Amount    : ")
        .rightAt(amountEnd, InvoiceAmountText::whole(data.billed()));
}

void InvoicePrintParts::ending(TextPage& page, const InvoicePrintData& data) {
    page.blank(data.endingHeight);
}
