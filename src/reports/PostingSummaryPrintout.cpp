/*
 * Reads an invoice range's posting rows and writes them as a paged text printout. read maps each
 * result row into Row by position. write puts each row on one line under a dashed rule, as a block
 * that PagedPrintout keeps whole, and sums the three amounts into a closing totals block. The
 * column constants are end columns: through PrintoutCells, amounts and quantities end just before
 * them and push left when too long.
 */
#include "reports/PostingSummaryPrintout.h"

#include "data/Database.h"
#include "reports/InvoiceRangeStatements.h"
#include "reports/PagedPrintout.h"
#include "reports/PrintoutCells.h"

#include <algorithm>

namespace {

// The heading line's column for the page number, handed to the heading's pages.
constexpr int PostingPageNoColumn = 63;
constexpr int PostingCodeEnd = 6;
constexpr int PostingNameColumn = 7;
constexpr int PostingSaleHead = 29;
constexpr int PostingSoldEnd = 32;
constexpr int PostingReturnedEnd = 41;
constexpr int PostingNetEnd = 51;
constexpr int PostingGrossEnd = 64;
constexpr int PostingDiscountEnd = 73;
constexpr int PostingAmountEnd = 80;

void postingAmounts(TextPage::Line& line, double gross, double discount, double amount) {
    PrintoutCells::before(line, PostingGrossEnd, PrintoutCells::amount(gross));
    PrintoutCells::before(line, PostingDiscountEnd, PrintoutCells::amount(discount));
    PrintoutCells::before(line, PostingAmountEnd, PrintoutCells::amount(amount));
}

// A quantity ends before `end`, its bonus right after it.
void postingQuantity(TextPage::Line& line, int end, double quantity, double bonus) {
    // The combined text starts where the quantity alone would start, so in "10+2" the 10 still
    // ends before `end` and the bonus runs past it.
    const QString sold = PrintoutCells::quantity(quantity);
    line.at(PrintoutCells::startBefore(end, sold), PrintoutCells::withBonus(quantity, bonus));
}

} // namespace

QList<PostingSummaryPrintout::Row> PostingSummaryPrintout::read(const Database& db,
                                                                const InvoiceRange& range) {
    const ReportStatement statement = InvoiceRangeStatements::posting(range);
    QList<Row> rows;
    for (const QVariantList& row : db.rows(statement.sql, statement.values))
        rows.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toDouble(),
                     row.value(3).toDouble(), row.value(4).toDouble(), row.value(5).toDouble(),
                     row.value(6).toDouble(), row.value(7).toDouble(), row.value(8).toDouble(),
                     row.value(9).toDouble(), row.value(10).toDouble()});
    return rows;
}

void PostingSummaryPrintout::columnHeads(TextPage& page) {
    page.rule(RuleWidth, '=');
    // "TOTAL" over the net amounts, which end at the rule's end.
    page.line()
        .at(1, "CODE")
        .at(6, "Product Name")
        .at(PostingSaleHead, "---SALE--")
        .at(38, "-RETURN-")
        .at(47, "-NET SALE-")
        .at(60, "GROSS")
        .at(69, "Dis%")
        .at(75, "TOTAL");
    page.rule(RuleWidth, '=');
}

PageText PostingSummaryPrintout::write(const InvoiceRangeHeading& heading, const QList<Row>& rows,
                                       int pageHeightTwips) {
    PagedPrintout out = heading.pages(Title, PostingPageNoColumn, columnHeads, pageHeightTwips);
    double gross = 0;
    double discount = 0;
    double amount = 0;
    for (const Row& row : rows) {
        TextPage block;
        TextPage::Line& line = block.line();
        // A code longer than its column starts the line and pushes the name along.
        PrintoutCells::before(line, PostingCodeEnd, row.code);
        // A code of 8 characters starts at column 1 (6 − 8 is clamped to 1), so the name moves
        // from 7 to column 10.
        const int nameColumn =
            std::max(PostingNameColumn, PrintoutCells::startBefore(PostingCodeEnd, row.code) +
                                            static_cast<int>(row.code.size()) + 1);
        // The name stops before the sale head or before the sold quantity's start, whichever comes
        // first, and a blank is left. Starting at 7 with 29 next, it keeps 21 characters.
        const int soldStart =
            PrintoutCells::startBefore(PostingSoldEnd, PrintoutCells::quantity(row.sold));
        PrintoutCells::upTo(line, nameColumn, row.name, std::min(PostingSaleHead, soldStart));
        postingQuantity(line, PostingSoldEnd, row.sold, row.soldBonus);
        postingQuantity(line, PostingReturnedEnd, row.returned, row.returnedBonus);
        postingQuantity(line, PostingNetEnd, row.net, row.netBonus);
        postingAmounts(line, row.gross, row.discount, row.amount);
        block.rule(RuleWidth, '-');
        out.keep(block);
        gross += row.gross;
        discount += row.discount;
        amount += row.amount;
    }
    TextPage totals;
    // The totals make a block of their own, so their rule never parts from the sums.
    totals.rule(RuleWidth, '=');
    postingAmounts(totals.line(), gross, discount, amount);
    out.keep(totals);
    return out.finish();
}
