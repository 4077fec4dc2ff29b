/*
 * Reads the stock invoice summary rows for an invoice range and lays them out as a fixed-column
 * text printout. read turns each result row into a Row by position. write walks runs of rows with
 * the same company code. For each run it prints a company heading together with the first item,
 * then each further item, then a company total; a grand total comes last. Each block goes to
 * PagedPrintout::keep, and columnHeads is given to the heading as the header printed on each page.
 */
#include "reports/StockInvoiceSummaryPrintout.h"

#include "data/Database.h"
#include "reports/InvoiceRangeStatements.h"
#include "reports/PagedPrintout.h"
#include "reports/PrintoutCells.h"

#include <algorithm>

namespace {

// The End values are the columns passed to PrintoutCells::before; the others are columns passed to
// Line::at.
constexpr int SummaryPageNoColumn = 63;
constexpr int SummaryNameColumn = 7;
constexpr int SummaryPriceHead = 28;
constexpr int SummaryPriceEnd = 33;
constexpr int SummaryQuantityEnd = 41;
constexpr int SummaryTotalQuantityEnd = 52;
constexpr int SummaryGrossEnd = 61;
constexpr int SummaryDiscountEnd = 70;
constexpr int SummaryNetEnd = 80;
constexpr int SummaryTotalColumn = 26;

// The discount is worked out as gross minus net; e.g. gross 1200 and net 1140 print a discount of
// 60.
void summaryAmounts(TextPage::Line& line, double gross, double net) {
    PrintoutCells::before(line, SummaryGrossEnd, PrintoutCells::amount(gross));
    PrintoutCells::before(line, SummaryDiscountEnd, PrintoutCells::amount(gross - net));
    PrintoutCells::before(line, SummaryNetEnd, PrintoutCells::amount(net));
}

void summaryItem(TextPage& block, const StockInvoiceSummaryPrintout::Row& row) {
    TextPage::Line& line = block.line();
    line.at(1, row.code);
    const QString price = PrintoutCells::amount(row.price);
    // The name starts at column 7 or two columns past the code, whichever is later; e.g. an
    // 8-character code moves it to column 10.
    const int nameColumn = std::max(SummaryNameColumn, static_cast<int>(row.code.size()) + 2);
    // The name is limited to the earlier of the price head column and the column where the price
    // text would start.
    PrintoutCells::upTo(
        line, nameColumn, row.name,
        std::min(SummaryPriceHead, PrintoutCells::startBefore(SummaryPriceEnd, price)));
    PrintoutCells::before(line, SummaryPriceEnd, price);
    PrintoutCells::before(line, SummaryQuantityEnd, PrintoutCells::quantity(row.quantity));
    PrintoutCells::before(line, SummaryTotalQuantityEnd,
                          PrintoutCells::quantity(row.totalQuantity));
    summaryAmounts(line, row.gross, row.net);
}

} // namespace

QList<StockInvoiceSummaryPrintout::Row>
StockInvoiceSummaryPrintout::read(const Database& db, const InvoiceRange& range) {
    const ReportStatement statement = InvoiceRangeStatements::stockInvoiceSummary(range);
    QList<Row> rows;
    // The nine columns are taken by position in the Row's field order, so the statement's column
    // order must match that order.
    for (const QVariantList& row : db.rows(statement.sql, statement.values))
        rows.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                     row.value(3).toString(), row.value(4).toDouble(), row.value(5).toDouble(),
                     row.value(6).toDouble(), row.value(7).toDouble(), row.value(8).toDouble()});
    return rows;
}

// The heads from Qty onward use fixed columns that sit left of the matching End columns.
void StockInvoiceSummaryPrintout::columnHeads(TextPage& page) {
    page.rule(RuleWidth, '=');
    page.line()
        .at(1, "CODE")
        .at(SummaryNameColumn, "Product Name")
        .at(SummaryPriceHead, "Price")
        .at(38, "Qty")
        .at(48, "TQty")
        .at(54, "Net.Val")
        .at(65, "Dis %")
        .at(71, "Total Val");
    page.rule(RuleWidth, '=');
}

PageText StockInvoiceSummaryPrintout::write(const InvoiceRangeHeading& heading,
                                            const QList<Row>& rows, int pageHeightTwips) {
    PagedPrintout out =
        heading.pages("STOCK INVOICE SUMMARY", SummaryPageNoColumn, columnHeads, pageHeightTwips);
    double grandGross = 0;
    double grandNet = 0;
    // Each run of equal company codes forms one group. Rows must arrive sorted by company, or a
    // company splits into several groups, each with its own total.
    for (qsizetype first = 0; first < rows.size();) {
        const long long company = rows[first].company;
        qsizetype next = first;
        while (next < rows.size() && rows[next].company == company)
            ++next;
        // A company's heading goes on the page of its first item.
        TextPage opening;
        opening.rule(CompanyRuleWidth, '-');
        opening.line().at(
            2, (QString::number(company) + "  " + rows[first].companyName.toUpper()).trimmed());
        opening.rule(CompanyRuleWidth, '-');
        summaryItem(opening, rows[first]);
        out.keep(opening);
        // The company total starts from the first item, which was printed with the heading.
        double gross = rows[first].gross;
        double net = rows[first].net;
        for (qsizetype i = first + 1; i < next; ++i) {
            TextPage item;
            summaryItem(item, rows[i]);
            out.keep(item);
            gross += rows[i].gross;
            net += rows[i].net;
        }
        TextPage total;
        total.rule(RuleWidth, '-');
        TextPage::Line& line = total.line();
        line.at(SummaryTotalColumn, "Company Wise Total :-");
        summaryAmounts(line, gross, net);
        out.keep(total);
        grandGross += gross;
        grandNet += net;
        first = next;
    }
    // The grand total is printed even when there are no rows, with totals of 0.
    TextPage grand;
    grand.rule(RuleWidth, '=');
    TextPage::Line& line = grand.line();
    line.at(SummaryTotalColumn, "Grand  Total :-");
    summaryAmounts(line, grandGross, grandNet);
    out.keep(grand);
    return out.finish();
}
