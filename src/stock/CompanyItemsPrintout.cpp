/*
 * Builds the one-page text of a company's items. It starts with a dated heading and the column
 * titles between dashed rules, then gives one line per row, then a double rule and a total line
 * with the item count and the sum of all amounts. Each row's tax is its per-pack tax times its
 * packs, and its amount adds the cost of those packs. The page is as high as its rows plus a fixed
 * margin, and every text line is set in the given font and FontSize.
 */
#include "stock/CompanyItemsPrintout.h"

#include "base/Rounding.h"
#include "printing/TextPage.h"

namespace {

// Character positions on the line: the name starts at column 10, and the four money columns are
// right-aligned so they end at 50, 60, 69 and 83, inside the 85-wide rules.
constexpr int ItemNameColumn = 10;
constexpr int TradeEnd = 50;
constexpr int CostEnd = 60;
constexpr int TaxEnd = 69;
constexpr int AmountEnd = 83;

QString itemsAmount(double value) {
    return Rounding::formatted(value, 2);
}

} // namespace

PageText CompanyItemsPrintout::page(const QString& company, const QDate& today,
                                    const QList<Row>& rows, int lineTwips, const QString& font) {
    TextPage text;
    text.line().append("Stock Details").at(63, QLocale::c().toString(today, "MMMM dd, yyyy"));
    text.line().append("Company Name : " + company);
    text.rule(RuleWidth, '-');
    text.line().append("QTY      Item Name                          T-P       Cost.P    GST      "
                       "Net Amount");
    text.rule(RuleWidth, '-');
    double sum = 0;
    for (const Row& row : rows) {
        // Example: 4 packs at a tax of 1.25 and a cost of 10 give a tax of 5.00 and an amount of
        // 5.00 + 40.00 = 45.00, which is added to the total.
        const double tax = row.salesTax * double(row.stock);
        const double amount = tax + row.cost * double(row.stock);
        sum += amount;
        // The name is cut to 50 - 10 - 11 = 29 characters, leaving room for an 11-character trade
        // price ending at column 50.
        text.line()
            .append(QString::number(row.stock))
            // Cut short of the widest trade price, so the two never run together.
            .at(ItemNameColumn, row.name, TradeEnd - ItemNameColumn - 11)
            .rightAt(TradeEnd, itemsAmount(row.trade))
            .rightAt(CostEnd, itemsAmount(row.cost))
            .rightAt(TaxEnd, itemsAmount(tax))
            .rightAt(AmountEnd, itemsAmount(amount));
    }
    text.rule(RuleWidth, '=');
    text.line()
        .append("TOTAL :")
        .at(9, "Items : " + QString::number(rows.size()))
        .rightAt(AmountEnd, itemsAmount(sum));

    PageText page;
    page.widthTwips = 12000;
    page.lineTwips = lineTwips;
    // Only the item rows count toward the height; the heading, rules and total line fall within
    // ExtraTwips. Example: 20 rows at 240 twips give 4800 + 2805 = 7605.
    page.heightTwips = int(rows.size()) * lineTwips + ExtraTwips;
    for (int i = 0; i < text.lineCount(); ++i)
        page.add(text.lineAt(i).text(), font, FontSize);
    return page;
}
