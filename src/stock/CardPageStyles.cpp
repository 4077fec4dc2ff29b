/*
 * Lays out the stock card printouts as fixed-pitch text lines in a TextPage, then copies those
 * lines into a PageText with a font, a line height and a page height. Each public style prints the
 * shop headings when they are switched on, then the title block, then one of four table layouts
 * over the CardPrintData rows. The rows' amounts are already text. The page height is the line
 * height times the sum of the row count, the data's ending lines and a count of extra lines that
 * depends on the style.
 */
#include "stock/CardPageStyles.h"

#include "printing/PageText.h"
#include "printing/TextPage.h"
#include "stock/CardPrintData.h"
#include "stock/PurchaseArithmetic.h"

#include <cmath>

using PurchaseArithmetic::money;

namespace {

// Every style uses this width: 12000 twips is 8⅓ inches at 1440 twips an inch.
constexpr int CardPageWidthTwips = 12000;

struct CardPageFont {
    QString name;
    int size = 10;
};

QString cardPageDate(const CardPrintData& data) {
    // Full month name, two-digit day, four-digit year.
    return data.date.toString("MMMM dd, yyyy");
}

int storedLineTwips(const CardPrintData& data) {
    // A stored height of 0 or below counts as unset.
    return data.lineTwips > 0 ? data.lineTwips : CardPageStyles::DefaultLineTwips;
}

// The shop's heading lines, each centred on `centre`, then an empty line.
void centredHeadings(TextPage& text, const CardPrintData& data, int centre) {
    if (!data.headings)
        return;
    for (const QString& heading : {data.company, data.shopAddress, data.telephone}) {
        // With centre 42, a 20-character heading starts at floor(42 − 10) = 32, and a 21-character
        // heading at floor(31.5) = 31. qMax keeps a very long heading from starting before column
        // 1.
        const int start = int(std::floor(centre - double(heading.size()) / 2));
        text.line().at(qMax(1, start), heading);
    }
    text.blank();
}

// "S T O C K   R E C E I V E D" with the origin under it, then the card and the party.
void cardPageTitle(TextPage& text, const CardPrintData& data, int titleColumn, int rightColumn,
                   bool perchase) {
    text.line().at(titleColumn, "S T O C K   R E C E I V E D");
    text.line().at(titleColumn, data.fromView() ? "<Add Stock View>" : "<Stock Addition>");
    text.blank();
    const bool view = data.fromView();
    // The view's styles and the entry form's style 6 pass `perchase` as true, so only entry style
    // 2 prints "Purchase".
    text.line()
        .at(1, view || perchase ? "Stock Perchase Details" : "Stock Purchase Details")
        .at(rightColumn, data.cardLabel());
    // The view puts "DATE :" before the date; the entry form prints the date alone.
    text.line()
        .at(1, "Party Name : " + data.partyText)
        .at(rightColumn, (view ? "DATE :" : "") + cardPageDate(data));
}

QString cardWholeNumber(const CardPrintData& data) {
    // wholeTotal always ends in ".00", so chopping three characters leaves only the whole number's
    // digits.
    return data.wholeTotal().chopped(3);
}

void finalAmountLine(TextPage& text, const CardPrintData& data) {
    // The tabs and spaces inside the text place the label, not a column position.
    text.line().at(1, "\t\t\t                       FINAL AMOUNT :   RS. " + data.wholeTotal());
}

// Entry style 2 and view style 2: the quantity and bonus filled with dashes, the name with
// dashes up to the price.
void dashLeaders(TextPage& text, const CardPrintData& data) {
    constexpr int Width = 78;
    text.rule(Width);
    text.line().at(
        1, "QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount");
    text.rule(Width);
    for (const CardPrintData::Row& row : data.rows) {
        TextPage::Line& line = text.line();
        const QString quantity = QString::number(row.quantity);
        // Both branches pad to column 14 so the name starts at 15. For example, quantity 12 with
        // bonus 2 gives "12-----2-----", and quantity 12 with no bonus gives "12" followed by 12
        // dashes.
        if (!row.bonus.isEmpty())
            line.append(quantity.leftJustified(7, '-')).append(row.bonus.leftJustified(6, '-'));
        else
            line.append(quantity.leftJustified(14, '-'));
        line.at(15, row.name);
        // This is where a price that ends at column 51 begins. For example, a 6-character price
        // begins at 46, so the dashes fill to 45 when the name ends before that.
        const int priceStart = 51 - int(row.price.size()) + 1;
        if (line.length() < priceStart - 1) {
            line.fillTo(priceStart - 1, '-');
            line.rightAt(51, row.price);
        } else {
            line.append(row.price); // a long name prints whole
        }
        // Discount, tax and net are right-aligned to fixed end columns whichever branch placed the
        // price.
        line.rightAt(59, row.discount).rightAt(66, row.tax).rightAt(78, row.net);
    }
    text.rule(Width, '=');
    text.line()
        .at(1, "ADD STOCK TOTAL :\tItems : " + QString::number(data.rows.size()))
        .rightAt(59, money(data.discountTotal))
        .rightAt(66, money(data.taxTotal))
        .rightAt(78, data.totalText());
    // 31 '=' signs from column 48 end at 78, under the totals.
    text.line().at(48, QString(31, '='));
    finalAmountLine(text, data);
}

// Entry style 6 and view style 5: numbered cells between bars.
void numberedCells(TextPage& text, const CardPrintData& data) {
    constexpr int Width = 78;
    text.rule(Width);
    text.line().at(
        1, " S.No     QTY   Bonus   Item Name                Sale.TP    Disc    Net Amount");
    text.rule(Width);
    int number = 0;
    for (const CardPrintData::Row& row : data.rows) {
        // The printed serial counts from 1, while the row's stored sno counts from 0.
        text.line()
            .at(1, QString::number(++number))
            .at(8, "|")
            .rightAt(12, QString::number(row.quantity))
            .at(15, "|")
            .at(18, row.bonusSign + row.bonus)
            .at(22, "|")
            .at(25, row.name)
            .at(48, "|")
            .rightAt(56, row.price)
            .at(59, "|")
            .rightAt(65, row.discount)
            .at(68, "|")
            .rightAt(78, row.net);
    }
    text.rule(Width, '=');
    text.line()
        .at(1, "ADD STOCK TOTAL :\tItems : " + QString::number(data.rows.size()))
        .rightAt(65, money(data.discountTotal))
        .rightAt(78, data.totalText());
    text.line().at(48, QString(31, '='));
    finalAmountLine(text, data);
}

// View styles 0 and 3: the wide table with every figure; style 3 moves the quantity.
void wideTable(TextPage& text, const CardPrintData& data, int quantityColumn, int firstBar,
               int secondBar) {
    text.rule(133, '=');
    text.line().at(1, "SNO   QTY    BON     DISCRIPTION                                          "
                      "            RATE         GROSS        DISC      DIC.VAL      S.TAX     "
                      "ST.VAL   N.AMOUNT");
    text.rule(133, '=');
    int number = 0;
    for (const CardPrintData::Row& row : data.rows) {
        // Style 0 passes quantity 8 and bars 16 and 23; style 3 passes 9, 15 and 22.
        text.line()
            .at(1, QString::number(++number))
            .at(6, "|")
            .at(quantityColumn, QString::number(row.quantity))
            .at(firstBar, "|")
            .at(18, row.bonusSign + row.bonus)
            .at(secondBar, "|")
            .at(24, row.name)
            .at(71, "|")
            .rightAt(81, row.price)
            .at(85, "|")
            .rightAt(95, row.gross)
            .at(98, "|")
            .rightAt(105, row.discount)
            .append(row.discountSign)
            .at(110, "|")
            .rightAt(119, row.discountValue)
            .at(123, "|")
            .rightAt(131, row.tax)
            .at(134, "|")
            .rightAt(142, row.taxValue)
            .at(145, "|")
            .rightAt(156, row.net);
    }
    text.rule(130, '=');
    text.line()
        .at(1, "ADD STOCK TOTAL :\tItems : " + QString::number(data.rows.size()))
        .rightAt(119, money(data.discountTotal))
        .rightAt(144, money(data.taxTotal))
        .rightAt(156, data.totalText());
    text.line().at(100, QString(47, '='));
    // The label moves one column left for each digit of the whole total; a four-digit total starts
    // it at column 96.
    text.line().at(100 - int(cardWholeNumber(data).size()),
                   "FINAL AMOUNT :   RS. " + data.wholeTotal());
}

// View styles 1 and 4: dot leaders to the retail price; style 4 sets a bonus line apart.
void dotLeaders(TextPage& text, const CardPrintData& data, bool bonusApart) {
    constexpr int Width = 88;
    text.rule(Width);
    text.line().at(1, "QTY   Bon   Item Name                          Retail  T.Price   Disc   "
                      "S.Tax Net Amount");
    text.rule(Width);
    for (const CardPrintData::Row& row : data.rows) {
        TextPage::Line& line = text.line();
        const QString quantity = QString::number(row.quantity);
        // Each branch ends by column 12, so the name starts at 13. With no bonus, the quantity is
        // dotted to 11 characters. With the bonus apart, the quantity goes at 1 and the signed
        // bonus at 7, with no dots. Otherwise the quantity is dotted to 7 and the bonus to 5.
        if (row.bonus.isEmpty())
            line.append(quantity.leftJustified(11, '.'));
        else if (bonusApart)
            line.at(1, quantity).at(7, row.bonusSign + row.bonus);
        else
            line.append(quantity.leftJustified(7, '.')).append(row.bonus.leftJustified(5, '.'));
        line.at(13, row.name);
        // As in the dash layout, dots fill to just before a retail price that ends at column 53,
        // unless the name already reaches it.
        const int retailStart = 53 - int(row.retail.size()) + 1;
        if (line.length() < retailStart - 1) {
            line.fillTo(retailStart - 1, '.');
            line.rightAt(53, row.retail);
        } else {
            line.append(row.retail);
        }
        line.rightAt(62, row.price)
            .rightAt(69, row.discount)
            .append(row.discountSign)
            .rightAt(77, row.tax)
            .rightAt(88, row.net);
    }
    text.rule(Width, '=');
    text.line()
        .at(1, "INVOICE TOTAL :\tItems : " + QString::number(data.rows.size()))
        .rightAt(69, money(data.discountTotal))
        .rightAt(77, money(data.taxTotal))
        .rightAt(88, data.totalText());
    // 36 '=' signs from column 53 end at 88.
    text.line().at(53, QString(36, '='));
    text.line().at(53, "FINAL AMOUNT :   RS. " + data.wholeTotal());
}

PageText cardPageOf(const TextPage& text, const CardPrintData& data, const CardPageFont& font,
                    int lineTwips, int extraLines) {
    PageText page;
    page.widthTwips = CardPageWidthTwips;
    page.lineTwips = lineTwips;
    // For example, 10 rows, 3 ending lines and 17 extra lines at 200 twips give 200 × 30 = 6000
    // twips.
    page.heightTwips = lineTwips * (int(data.rows.size()) + data.endingLines + extraLines);
    for (int i = 0; i < text.lineCount(); ++i)
        page.add(text.lineAt(i).text(), font.name, font.size);
    for (int i = 0; i < data.endingLines; ++i)
        page.add(" ", font.name, font.size);
    return page;
}

CardPageFont storedFont(const CardPrintData& data) {
    return {data.fontName, data.fontSize};
}

} // namespace

PageText CardPageStyles::entry(int style, const CardPrintData& data) {
    TextPage text;
    centredHeadings(text, data, 42);
    // Any entry style other than 6 prints the dash layout.
    if (style == 6) {
        cardPageTitle(text, data, 29, 58, true);
        numberedCells(text, data);
        // The line height of 200 twips holds for this printout only.
        return cardPageOf(text, data, {DraftFont, data.fontSize}, Style6LineTwips,
                          data.headings ? 17 : 13);
    }
    cardPageTitle(text, data, 29, 58, false);
    dashLeaders(text, data);
    // Style 2 uses the stored line height, falling back to the default, and counts 22 extra lines
    // with headings or 18 without.
    return cardPageOf(text, data, {DraftFont, DraftSize}, storedLineTwips(data),
                      data.headings ? 22 : 18);
}

PageText CardPageStyles::view(int style, const CardPrintData& data) {
    TextPage text;
    const int lineTwips = storedLineTwips(data);
    switch (style) {
    case 0:
    case 3: {
        // The wide table centres the headings at 72 and puts the card label and date at column
        // 132.
        centredHeadings(text, data, 72);
        cardPageTitle(text, data, 69, 132, true);
        if (style == 0)
            wideTable(text, data, 8, 16, 23);
        else
            wideTable(text, data, 9, 15, 22);
        const CardPageFont font =
            style == 0 ? CardPageFont{"Times New Roman", 9} : storedFont(data);
        return cardPageOf(text, data, font, lineTwips, data.headings ? 17 : 13);
    }
    case 1:
    case 4: {
        centredHeadings(text, data, 42);
        // Style 1 places the right column at 132, and style 4 places it at 69.
        cardPageTitle(text, data, 29, style == 1 ? 132 : 69, true);
        dotLeaders(text, data, style == 4);
        const CardPageFont font = style == 1 ? CardPageFont{"Courier", 11} : storedFont(data);
        return cardPageOf(text, data, font, lineTwips, data.headings ? 17 : 13);
    }
    case 2: {
        centredHeadings(text, data, 42);
        cardPageTitle(text, data, 29, 58, true);
        dashLeaders(text, data);
        PageText page = cardPageOf(text, data, {DraftFont, DraftSize}, lineTwips, 13);
        // With headings, the height becomes rows + 44 lines, which leaves out the ending lines.
        // For example, 10 rows at 200 twips give 10800 twips.
        if (data.headings)
            page.heightTwips = lineTwips * (int(data.rows.size()) + 44);
        return page;
    }
    default:
        // This covers style 5 and every other value, including negative ones.
        centredHeadings(text, data, 42);
        cardPageTitle(text, data, 29, 58, true);
        numberedCells(text, data);
        return cardPageOf(text, data, storedFont(data), lineTwips, data.headings ? 17 : 13);
    }
}
