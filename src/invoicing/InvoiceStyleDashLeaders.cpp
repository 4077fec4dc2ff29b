/*
 * Writes an invoice as 78-column text whose rows lead from quantity to name and from name to price
 * with dashes. The shop heading prints before the double-width title, then the customer block. The
 * ruled item rows and summed totals follow, then an indented double-width total, billed lines and
 * an optional balance block. All output goes in order onto the given TextPage.
 */
#include "invoicing/InvoiceStyleDashLeaders.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

void InvoiceStyleDashLeaders::write(TextPage& page, const InvoicePrintData& data) {
    using namespace PrinterControl;
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    constexpr int Width = 78;
    constexpr int PriceEnd = 51;
    constexpr int Indent = 75;
    // TotalEnd is 75 + 16 + 13 = 104: the indent, the caption, then the amount in 13 characters.
    constexpr int TotalEnd = Indent + 16 + 13; // the caption, then the amount in 13
    const QString indent(Indent, ' ');

    Parts::headingLines(page, data);
    page.line()
        .at(1, QString(29, ' '))
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("INVOICE")
        .control(CondensedOff);
    Parts::customerBlock(page, data);

    page.rule(Width);
    page.line().at(
        1, "QTY           Item Name                     Sale.TP    Disc   STax  Net Amount");
    page.rule(Width);
    for (const InvoicePrintData::Row& row : data.rows) {
        // The dashes after the name stop at PriceEnd minus the price's length, so they meet the
        // right-aligned price. For the six-character price 125.00, they run to column 45. The
        // discount column shows the percent or the value by discountInPercent.
        page.line()
            .at(1, QString::number(row.quantity))
            .fillTo(14, '-')
            .at(15, row.name.toUpper(), NameWidth)
            .fillTo(PriceEnd - static_cast<int>(row.price.size()), '-')
            .rightAt(PriceEnd, row.price)
            .rightAt(59, data.discountInPercent ? row.discount : row.discountValue)
            .rightAt(66, row.tax)
            .rightAt(78, row.net);
    }

    page.rule(Width, '=');
    // The tax is right-aligned at 56. Discount and gross follow in 10 and 11 characters.
    page.line()
        .at(1, "INVOICE TOTAL Items : " + QString::number(data.rows.size()))
        .rightAt(56, Amount::money(data.taxSum))
        .appendRight(10, Amount::money(data.discountSum))
        .appendRight(11, Amount::money(data.gross));
    page.line().at(1, QString(Width, '-')).control(CondensedOn);
    page.line()
        .at(1, indent)
        .control(DoubleWidth)
        .append("Invoice Total : ")
        .appendRight(13, Amount::whole(data.gross));
    Parts::billedLines(page, data, Indent + 1, TotalEnd);
    if (data.balanceToShow()) {
        // These amounts are right-aligned in 15 characters, two wider than the grand total's 13.
        page.line()
            .at(1, indent + "Prev Balance  : ")
            .appendRight(15, Amount::money(data.previousBalance));
        page.line()
            .at(1, indent + "Received Cash : ")
            .appendRight(15, Amount::money(data.received));
        page.line().at(1, indent + QString(62, '='));
        page.line().at(1, indent + "Net Balance   : " + Amount::whole(data.netBalance()));
    }
    Parts::ending(page, data);
}
