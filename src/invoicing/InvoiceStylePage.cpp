/*
 * Builds a page-printer invoice. The draft lines are laid out in columns on a TextPage, then
 * copied into a PageText with fonts and a page height in twips. The text holds the title, customer
 * header, numbered rows, totals, billed lines, an optional balance block and blank lines for the
 * ending. The height counts a fixed 26 lines plus the rows and ending, plus room for headings and
 * a warranty when asked. The heading lines go onto the page before any draft line.
 */
#include "invoicing/InvoiceStylePage.h"

#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/PageText.h"
#include "printing/TextPage.h"

namespace {
// Every line is 200 twips high, and each height below is a count of lines times this.
constexpr int LineTwips = 200;
constexpr int Width = 66;
constexpr int AmountEnd = 32;
} // namespace

PageText InvoiceStylePage::write(const InvoicePrintData& data) {
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    // Columns are worked out here first, then each finished line is copied into the page as one
    // string.
    TextPage text; // the draft lines, in columns

    text.line().at(10, "I N V O I C E");
    text.blank();
    text.line().at(1, "Customer : " + data.customerName);
    text.line().at(1, "Address  : " + data.address).at(46, "Date       :" + Parts::date(data));
    text.line().at(1, "City     : " + data.city).at(46, "Time       :" + Parts::time(data));
    text.line().at(1, "Invoice No :" + QString::number(data.invoiceNumber));
    text.rule(Width);
    text.line()
        .at(1, "S#")
        .at(5, "ITEM NAME")
        .at(35, "QTY")
        .at(43, "TRADE")
        .at(51, "DISC")
        .at(58, "NET AMOUNT");
    text.rule(Width);
    // Each row is numbered by its index in data.rows.
    for (int index = 0; index < data.rows.size(); ++index) {
        const InvoicePrintData::Row& row = data.rows.at(index);
        text.line()
            .at(1, QString::number(index))
            .at(5, row.name, NameWidth)
            .rightAt(36, QString::number(row.quantity))
            .rightAt(47, row.price)
            .rightAt(55, row.discount)
            .rightAt(66, row.net);
    }
    text.rule(Width);
    text.line()
        .at(1, "Totals :")
        .rightAt(55, Amount::money(data.discountSum))
        .rightAt(66, Amount::money(data.gross));
    text.rule(Width);
    text.line().at(1, "Invoice Total : ").rightAt(AmountEnd, Amount::whole(data.gross));
    Parts::billedLines(text, data, 1, AmountEnd);
    if (data.previousRef && data.account > 3) {
        text.line()
            .at(1, "Prev Balance  : ")
            .rightAt(AmountEnd, Amount::money(data.previousBalance));
        text.line().at(1, "Received Cash : ").rightAt(AmountEnd, Amount::money(data.received));
        text.rule(65, '=');
        text.line().at(1, "Net Balance   : " + Amount::whole(data.netBalance()));
    }
    // Blank lines leave room for the ending, and the same count goes into the page height.
    text.blank(data.endingHeight);

    PageText page;
    page.lineTwips = LineTwips;
    page.widthTwips = 12000;
    // Example: 5 rows and an ending of 3 give 200 × (26 + 4 + 3) = 6600 twips. With no rows, the
    // row count floors at 0.
    const int lineCount = qMax(0, static_cast<int>(data.rows.size()) - 1);
    page.heightTwips = LineTwips * (26 + lineCount + data.endingHeight);
    // Headings add 5 lines of height. They are added before the draft lines, in the larger heading
    // font, after a draft-font "..." and followed by an empty heading line.
    if (data.headings) {
        page.heightTwips += LineTwips * 5;
        page.add("...", DraftFont, DraftSize);
        for (const QString& heading : {data.company, data.shopAddress, data.telephone})
            page.add(heading, HeadingFont, HeadingSize);
        page.add("", HeadingFont, HeadingSize);
    }
    // A warranty only adds 14 lines of height; no warranty text is added here.
    if (data.warranty)
        page.heightTwips += LineTwips * 14;
    for (int i = 0; i < text.lineCount(); ++i)
        page.add(text.lineAt(i).text(), DraftFont, DraftSize);
    return page;
}
