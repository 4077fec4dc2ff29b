/*
 * Builds the raw line-printer text of a stock card in five layouts. Each layout is a free function
 * that fills a TextPage with column-placed text and PrinterControl codes. write() picks the
 * function by style number, appends data.endingLines blank lines and returns the page bytes.
 * onPort() names exactly the styles that write() handles; any other style gives empty bytes.
 * Styles 4 and 5 share cardCells() and differ only in their CardCellWidths and in whether a
 * double-width card total closes the page.
 */
#include "stock/CardTextStyles.h"

#include "printing/PrinterControl.h"
#include "printing/TextPage.h"
#include "stock/CardPrintData.h"
#include "stock/PurchaseArithmetic.h"

using PurchaseArithmetic::money;

namespace {

// The product name is cut to CardCutName characters in styles 0, 1 and 3. The cell styles cut it
// to CardShortName and pad it to that width.
constexpr int CardCutName = 30;
constexpr int CardShortName = 20;

// Padding computed as a field width minus a text length can go negative; it is clamped to no
// spaces, so the text simply follows on.
QString textSpaces(qsizetype count) {
    return QString(qMax<qsizetype>(0, count), ' ');
}

QString receivedDate(const CardPrintData& data) {
    return data.date.toString("MMMM dd, yyyy");
}

// "STOCK RECEIVED" after `indent` spaces, in double width; `after` ends the line.
void receivedTitle(TextPage& page, char first, int indent, bool condensedAfter) {
    using namespace PrinterControl;
    // The first control code stands alone on its own line before the title line. With
    // condensedAfter the title line turns condensed back on at its end.
    page.line().control(first);
    TextPage::Line& title = page.line()
                                .append(textSpaces(indent))
                                .control(CondensedOff)
                                .control(DoubleWidth)
                                .append("STOCK RECEIVED");
    if (condensedAfter)
        title.control(CondensedOn);
    page.blank();
}

void wideHeadings(TextPage& page, const CardPrintData& data, int column) {
    using namespace PrinterControl;
    // With headings off nothing is added, not even the blank line.
    if (!data.headings)
        return;
    // The column is 1-based, so column 1 means no leading spaces.
    page.line().append(textSpaces(column - 1)).control(DoubleWidth).append(data.company);
    page.line().append(textSpaces(column - 1)).control(CondensedOff).append(data.shopAddress);
    page.line().append(textSpaces(column - 1)).control(CondensedOff).append(data.telephone);
    page.blank();
}

void cardSmallFont(TextPage& page, const CardPrintData& data) {
    using namespace PrinterControl;
    constexpr int Width = 135;
    receivedTitle(page, CondensedOff, 20, false);
    wideHeadings(page, data, 1);
    page.line().at(1, "Stock Purchase Details").at(57, data.cardLabel());
    // Condensed goes on at the end of the party line, so the 135-column table below prints
    // condensed.
    page.line()
        .at(1, "Party Name : " + data.partyText)
        .at(57, receivedDate(data))
        .control(CondensedOn);
    page.rule(Width);
    page.line()
        .at(1, "S#")
        .at(8, "CODE")
        .at(18, " QTY")
        .at(25, "BON")
        .at(31, "PRODUCT NAME")
        .at(65, "Batch ")
        .at(77, "TRADE")
        .at(89, "GROSS")
        .at(99, "DISC")
        .at(111, "S.TAX")
        .at(125, "NET AMOUNT");
    page.rule(Width);
    // The serial number counts the printed rows from 1.
    int number = 0;
    for (const CardPrintData::Row& row : data.rows) {
        page.line()
            .at(1, QString::number(++number))
            .at(8, row.code)
            .rightAt(20, QString::number(row.quantity))
            .at(26, row.bonus)
            .at(31, row.name, CardCutName)
            .at(65, row.batch)
            .rightAt(81, row.price)
            .rightAt(92, row.gross)
            .rightAt(101, row.discount)
            .at(102, "%")
            .rightAt(114, row.tax)
            .rightAt(133, row.net);
    }
    page.rule(Width);
    page.line()
        .at(1, "PURCHASE TOTAL :")
        .rightAt(91, money(data.grossTotal))
        .rightAt(101, money(data.discountTotal))
        .at(110, money(data.taxTotal))
        .rightAt(133, data.totalText());
    page.rule(Width);
    page.blank(2);
}

// Style 1 does not use receivedTitle(); it opens with a line that only turns condensed on, then
// builds its title in place.
void cardHalfPaper(TextPage& page, const CardPrintData& data) {
    using namespace PrinterControl;
    constexpr int Width = 66;
    page.line().control(CondensedOn);
    page.line()
        .append(textSpaces(10))
        .control(CondensedOff)
        .control(DoubleWidth)
        .append("STOCK RECEIVED")
        .control(CondensedOn);
    page.blank();
    if (data.headings) {
        page.line().control(CondensedOn).append(data.company);
        page.line().at(1, data.shopAddress);
        page.line().at(1, data.telephone);
        page.blank();
    }
    page.line().at(1, "Stock Purchase Details").at(46, data.cardLabel());
    page.line().at(1, "Party Name : " + data.partyText).at(46, receivedDate(data));
    page.rule(Width);
    page.line()
        .at(1, "S#")
        .at(5, "ITEM NAME")
        .at(35, " QTY")
        .at(43, "TRADE")
        .at(51, "DISC")
        .at(58, "NET AMOUNT");
    page.rule(Width);
    int number = 0;
    for (const CardPrintData::Row& row : data.rows) {
        const QString quantity = QString::number(row.quantity);
        // The quantity cell shows quantity plus bonus. A bonus text that is not a number adds 0.
        const long long bonus = row.bonus.toLongLong();
        page.line()
            .at(1, QString::number(++number))
            .at(5, row.name, CardCutName)
            .at(37 - int(quantity.size()) - int(row.bonus.size()),
                QString::number(row.quantity + bonus))
            .rightAt(47, row.price)
            .rightAt(55, row.discount)
            .rightAt(66, row.net);
    }
    page.rule(Width);
    page.line()
        .at(1, "Totals :")
        .rightAt(55, money(data.discountTotal))
        .rightAt(66, data.totalText());
    page.rule(Width);
    // The start is taken from the length of totalText(), not of wholeTotal(). For example, a
    // 9-character total starts at column 58.
    page.line().at(1, "PURCHASE Total : ").at(67 - int(data.totalText().size()), data.wholeTotal());
    page.blank(2);
}

void cardBoxed(TextPage& page, const CardPrintData& data) {
    using namespace PrinterControl;
    constexpr int Width = 115;
    receivedTitle(page, CondensedOff, 20, true);
    // Records whether the company block was printed; only then is condensed turned on for the
    // details line.
    bool condensed = false;
    if (data.headings) {
        page.line()
            .append(textSpaces(4))
            .control(CondensedOff)
            .control(DoubleWidth)
            .append(data.company);
        page.line().append(textSpaces(4)).control(CondensedOff).append(data.shopAddress);
        page.line().append(textSpaces(4)).control(CondensedOff).append(data.telephone);
        page.blank();
        condensed = true;
    }
    TextPage::Line& details = page.line();
    if (condensed)
        details.control(CondensedOn);
    details.at(5, "Stock Purchase Details").at(96, data.cardLabel());
    page.line().at(5, "Party Name : " + data.partyText).at(96, receivedDate(data));
    // Each rule is 115 dashes from column 9, so it ends at column 123.
    page.line().at(9, QString(Width, '-'));
    page.line()
        .at(9, "|")
        .at(12, "QTY")
        .at(18, "BON")
        .at(23, "|")
        .at(25, "PRODUCT NAME")
        .at(57, "BATCH")
        .at(64, "|")
        .at(70, "TRADE")
        .at(77, "|")
        .at(82, "--DISCOUNT--")
        .at(96, "|")
        .at(102, "S.TAX")
        .at(112, " |NET AMOUNT");
    page.line().at(9, QString(Width, '-'));
    for (const CardPrintData::Row& row : data.rows) {
        page.line()
            .at(9, "|")
            .rightAt(14, QString::number(row.quantity))
            .at(19, row.bonus)
            .at(23, "|")
            .at(25, row.name, CardCutName)
            .at(57, row.batch)
            .at(64, "|")
            .rightAt(74, row.price)
            .at(77, "|")
            .rightAt(83, row.discount)
            .at(84, "%")
            .rightAt(94, row.discountValue)
            .at(96, "|")
            .rightAt(106, row.tax)
            .at(122 - int(row.net.size()), " |" + row.net);
    }
    page.line().at(9, QString(Width, '-'));
    page.line()
        .at(9, "| Purchase Total :")
        .at(64, "|")
        .rightAt(94, money(data.discountTotal))
        .at(96, "|")
        .rightAt(106, money(data.taxTotal))
        .at(122 - int(data.totalText().size()), " |" + data.totalText());
    page.line().at(9, QString(Width, '-'));
    // The closing double-width line pads by 13 minus the length of totalText(), clamped at zero,
    // then prints wholeTotal() and turns condensed back on.
    page.line()
        .append(textSpaces(63))
        .control(DoubleWidth)
        .append("Purchase Total : ")
        .append(textSpaces(13 - data.totalText().size()))
        .append(data.wholeTotal())
        .control(CondensedOn);
}

// Styles 4 and 5: cells between bars, the discount as a percent or an amount.
struct CardCellWidths {
    // The width of the dashed rules around the header and of the '=' rule under the rows.
    int rule;
    const char* header;
    // The width of the bonus field after the 5-wide quantity. When a row has no bonus,
    // plainQuantity covers both, so the bar falls in the same column either way: 5+4=9 in style 4
    // and 5+5=10 in style 5.
    int bonusWidth;
    int plainQuantity;
    int taxWidth;
    // Room in the total line for the item count and the tax total, so the tax ends in a fixed
    // column whatever the count's digits. For example, in style 4 a count "3" and tax "45.00" get
    // 31-1-5=25 spaces.
    int taxSpacing;
    // discountSpacing and totalSpacing are field widths in which the discount total and the card
    // total are right-aligned.
    int discountSpacing;
    int totalSpacing;
};

void cardCells(TextPage& page, const CardPrintData& data, const CardCellWidths& widths,
               bool cardTotal) {
    using namespace PrinterControl;
    receivedTitle(page, CondensedOff, 20, false);
    wideHeadings(page, data, 1);
    page.line().at(1, "Stock Purchase Details").at(58, data.cardLabel());
    page.line().at(1, "Party Name : " + data.partyText).at(58, receivedDate(data));
    page.rule(widths.rule);
    page.line().at(1, widths.header);
    page.rule(widths.rule);
    for (const CardPrintData::Row& row : data.rows) {
        TextPage::Line& line = page.line();
        const QString quantity = QString::number(row.quantity);
        // A row with no bonus text uses one wider quantity field instead of quantity plus bonus.
        if (!row.bonus.isEmpty())
            line.appendLeft(5, quantity).appendLeft(widths.bonusWidth, row.bonus);
        else
            line.appendLeft(widths.plainQuantity, quantity);
        line.append("| ")
            .appendLeft(CardShortName, row.name.left(CardShortName))
            .at(34, row.batch, 6) // a longer batch would push the cells out of their columns
            .at(40, "|")
            .appendRight(8, row.price)
            .append(" |")
            .appendRight(widths.taxWidth, row.tax)
            .append(" |")
            .appendRight(8, data.discountInPercent ? row.discount : row.discountValue)
            .append(" |")
            .appendRight(10, row.net);
    }
    const QString count = QString::number(data.rows.size());
    const QString tax = money(data.taxTotal);
    const QString discount = money(data.discountTotal);
    const QString total = data.totalText();
    page.rule(widths.rule, '=');
    page.line()
        .append("PURCHASE TOTAL Items : " + count)
        .append(textSpaces(widths.taxSpacing - count.size() - tax.size()) + tax)
        .append(textSpaces(widths.discountSpacing - discount.size()) + discount)
        .append(textSpaces(widths.totalSpacing - total.size()) + total);
    // Style 5 ends with an 80-wide '=' rule and two blank lines. Style 4 instead adds an 80-dash
    // line and the double-width card total.
    if (!cardTotal) {
        page.rule(80, '=');
        page.blank(2);
        return;
    }
    page.line().append(QString(80, '-')).control(CondensedOn);
    page.line()
        .append(textSpaces(75))
        .control(DoubleWidth)
        .append("Card  Total : ")
        .append(textSpaces(12 - total.size()))
        .append(data.wholeTotal())
        .control(CondensedOn);
}

} // namespace

bool CardTextStyles::onPort(int style) {
    return style == 0 || style == 1 || style == 3 || style == 4 || style == 5;
}

QByteArray CardTextStyles::write(int style, const CardPrintData& data) {
    TextPage page;
    switch (style) {
    case 0:
        cardSmallFont(page, data);
        break;
    case 1:
        cardHalfPaper(page, data);
        break;
    case 3:
        cardBoxed(page, data);
        break;
    case 4:
        cardCells(page, data,
                  {78,
                   "QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC      AMOUNT",
                   4, 9, 6, 31, 10, 14},
                  true);
        break;
    case 5:
        cardCells(
            page, data,
            {80, "QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT",
             5, 10, 8, 35, 10, 12},
            false);
        break;
    // An unlisted style returns at once, without even the ending lines.
    default:
        return {};
    }
    // The ending lines are added after every handled style.
    page.blank(data.endingLines);
    return page.bytes();
}
