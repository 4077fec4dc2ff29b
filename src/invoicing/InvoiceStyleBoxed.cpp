/*
 * Writes an invoice as condensed printer text with every line item inside a dashed box whose
 * columns are split by bars. The shop heading and customer header come first, then the boxed item
 * rows and a boxed totals row. The double-width grand total, the billed lines and an optional
 * balance block follow. Shared pieces come from InvoicePrintParts, and InvoiceAmountText formats
 * the summed figures. Everything is appended to the given TextPage in order, so the calls'
 * sequence is the printed sequence.
 */
#include "invoicing/InvoiceStyleBoxed.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

namespace {
// Each box rule is BoxWidth dashes starting at column BoxLeft, and the bars of every row sit
// inside that span.
constexpr int BoxLeft = 9;
constexpr int BoxWidth = 115;

void boxRule(TextPage& page) {
    page.line().at(BoxLeft, QString(BoxWidth, '-'));
}
} // namespace

void InvoiceStyleBoxed::write(TextPage& page, const InvoicePrintData& data) {
    using namespace PrinterControl;
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    // The summary block starts after 63 spaces. TotalEnd is 63 + 16 + 13 = 92, where the billed
    // amounts end.
    constexpr int Indent = 63;
    constexpr int TotalEnd = Indent + 16 + 13; // the caption, then the amount in 13
    const QString indent(Indent, ' ');

    // The leading spaces print with condensed off. "INVOICE" then prints condensed and double
    // width, and condensed is switched back on for what follows.
    page.line()
        .control(CondensedOff)
        .at(1, QString(35, ' '))
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("INVOICE")
        .control(CondensedOn);
    Parts::headingLines(page, data, 5, 6, 6);
    page.line().control(CondensedOn).control(DoubleWidth).at(5, "CUSTOMER :" + data.customerName);
    page.line()
        .at(BoxLeft, "Address  : " + data.address)
        .at(96, "Date       :" + Parts::date(data));
    page.line().at(BoxLeft, "City     : " + data.city).at(96, "Time       :" + Parts::time(data));
    page.line().at(1, "Invoice No :" + QString::number(data.invoiceNumber));

    boxRule(page);
    page.line()
        .at(BoxLeft, "|")
        .at(12, "QTY")
        .at(23, "|")
        .at(25, "PRODUCT NAME")
        .at(57, "BATCH")
        .at(64, "|")
        .at(70, "TRADE")
        .at(77, "|")
        .at(82, "--DISCOUNT--")
        .at(96, "|")
        .at(102, "S.TAX")
        .at(112, "NET AMOUNT")
        .append(" |");
    boxRule(page);
    // Bars at columns 9, 23, 64, 77 and 96 split each row, matching the heading. The name is cut
    // to NameWidth. A "%" follows the discount only when a percent is present, while the discount
    // value always prints.
    for (const InvoicePrintData::Row& row : data.rows) {
        TextPage::Line& printed = page.line()
                                      .at(BoxLeft, "|")
                                      .rightAt(14, QString::number(row.quantity))
                                      .at(23, "|")
                                      .at(25, row.name.toUpper(), NameWidth)
                                      .at(57, row.batch)
                                      .at(64, "|")
                                      .rightAt(74, row.price)
                                      .at(77, "|");
        if (!row.discount.isEmpty())
            printed.rightAt(83, row.discount).append("%");
        printed.rightAt(94, row.discountValue)
            .at(96, "|")
            .rightAt(105, row.tax)
            .rightAt(121, row.net)
            .append(" |");
    }

    boxRule(page);
    // The totals row gives the item count and the summed discount, tax and gross under their
    // columns.
    page.line()
        .at(BoxLeft, "|Invoice Total:" + QString::number(data.rows.size()))
        .at(64, "|")
        .rightAt(94, Amount::money(data.discountSum))
        .at(96, "|")
        .at(102, Amount::money(data.taxSum))
        .rightAt(121, Amount::money(data.gross))
        .append(" |");
    boxRule(page);
    // The grand total is appended after the indent in double width, right-aligned in 13
    // characters, then condensed resumes.
    page.line()
        .at(1, indent)
        .control(DoubleWidth)
        .append("Invoice Total : ")
        .appendRight(13, Amount::whole(data.gross))
        .control(CondensedOn);
    Parts::billedLines(page, data, Indent + 1, TotalEnd);
    // The previous balance, the cash received and the net balance print only when the data asks
    // for a balance.
    if (data.balanceToShow()) {
        page.line()
            .at(1, indent + "Prev Balance  : ")
            .appendRight(13, Amount::money(data.previousBalance));
        page.line()
            .at(1, indent + "Received Cash : ")
            .appendRight(13, Amount::money(data.received));
        page.line().at(1, indent + QString(58, '='));
        page.line().at(1, indent + "Net Balance   : " + Amount::whole(data.netBalance()));
    }
    Parts::ending(page, data);
}
