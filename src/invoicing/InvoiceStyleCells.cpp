/*
 * Writes an invoice as 78-column plain text, with each line's amounts in bar-separated cells. It
 * works for printers that take raw text. The title, shared heading and customer block come first,
 * then the ruled item rows and a totals line. The grand total, billed lines and an optional
 * balance block are right-aligned to column 77. Lines are appended to the TextPage in the order
 * written.
 */
#include "invoicing/InvoiceStyleCells.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

void InvoiceStyleCells::write(TextPage& page, const InvoicePrintData& data) {
    using namespace PrinterControl;
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    constexpr int Width = 78;
    constexpr int AmountEnd = 77;

    // Condensed stays off around the double-width title, so this style prints at normal width.
    page.line()
        .control(CondensedOff)
        .at(1, QString(30, ' '))
        .control(CondensedOff)
        .control(DoubleWidth)
        .append("INVOICE");
    Parts::headingLines(page, data);
    Parts::customerBlock(page, data);

    page.rule(Width);
    page.line().at(1,
                   "QTY        ITEM NAME                    T.PRICE    STAX      DISC      AMOUNT");
    page.rule(Width);
    for (const InvoicePrintData::Row& row : data.rows) {
        // The cells are appended one after another. The quantity is left-aligned in 9 characters,
        // the name is cut to NameWidth and padded to 20, and the batch is placed at column 34. The
        // discount cell shows the percent or the value according to discountInPercent.
        page.line()
            .appendLeft(9, QString::number(row.quantity))
            .append("| ")
            .appendLeft(20, row.name.toUpper().left(NameWidth))
            .at(34, row.batch)
            .at(40, "|")
            .appendRight(8, row.price)
            .append(" |")
            .appendRight(6, row.tax)
            .append(" |")
            .appendRight(8, data.discountInPercent ? row.discount : row.discountValue)
            .append(" |")
            .appendRight(10, row.net);
    }

    page.rule(Width, '=');
    // The summed tax is right-aligned at 53. Discount and gross follow in 10 and 14 characters, so
    // they sit under their cells.
    page.line()
        .at(1, "INVOICE TOTAL Items : " + QString::number(data.rows.size()))
        .rightAt(53, Amount::money(data.taxSum))
        .appendRight(10, Amount::money(data.discountSum))
        .appendRight(14, Amount::money(data.gross));
    page.line().at(1, QString(80, '-')).control(CondensedOn);
    // The grand total is rounded to a whole figure, while the balance lines below keep money
    // format.
    page.line()
        .at(1, "Invoice Total : ")
        .rightAt(AmountEnd, Amount::whole(data.gross))
        .control(CondensedOn);
    Parts::billedLines(page, data, 1, AmountEnd);
    if (data.balanceToShow()) {
        page.line()
            .at(1, "Prev Balance  : ")
            .rightAt(AmountEnd, Amount::money(data.previousBalance));
        page.line().at(1, "Received Cash : ").rightAt(AmountEnd, Amount::money(data.received));
        page.rule(Width, '=');
        page.line().at(1, "Net Balance   : ").rightAt(AmountEnd, Amount::whole(data.netBalance()));
    }
    Parts::ending(page, data);
}
