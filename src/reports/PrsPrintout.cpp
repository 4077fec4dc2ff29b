/*
 * Reads an invoice range's rows and writes the " P - R - S" paged printout. Each invoice takes one
 * line, with its number, name, account, area and three amounts, under a dashed rule; PagedPrintout
 * keeps each such block whole, and a totals block follows. read maps result columns by position
 * and turns the account and area numbers into text. pageHeight takes the page from a settings row,
 * falling back to the paper.
 */
#include "reports/PrsPrintout.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "reports/InvoiceRangeStatements.h"
#include "reports/PagedPrintout.h"
#include "reports/PrintoutCells.h"

namespace {

constexpr int PrsPageNoColumn = 63;
constexpr int PrsAccountEnd = 29;
constexpr int PrsGrossEnd = 43;
constexpr int PrsDiscountEnd = 52;
constexpr int PrsNetEnd = 62;
constexpr int TwipsPerPageUnit = 68;

void prsAmounts(TextPage::Line& line, double gross, double discount, double net) {
    PrintoutCells::before(line, PrsGrossEnd, PrintoutCells::amount(gross));
    PrintoutCells::before(line, PrsDiscountEnd, PrintoutCells::amount(discount));
    PrintoutCells::before(line, PrsNetEnd, PrintoutCells::amount(net));
}

} // namespace

QList<PrsPrintout::Row> PrsPrintout::read(const Database& db, const InvoiceRange& range) {
    const ReportStatement statement = InvoiceRangeStatements::prs(range);
    QList<Row> rows;
    for (const QVariantList& row : db.rows(statement.sql, statement.values))
        rows.append({row.value(0).toLongLong(), row.value(1).toString(),
                     QString::number(row.value(2).toLongLong()),
                     QString::number(row.value(3).toLongLong()), row.value(4).toDouble(),
                     row.value(5).toDouble(), row.value(6).toDouble()});
    return rows;
}

int PrsPrintout::pageHeight(const Database& db) {
    // Any value not above zero, not only an empty row, keeps the A4 paper height.
    const int units = SettingsStore(db).integer(SettingsRow::LineHeightTwips);
    // An empty row sets no page: the printer's paper stays.
    return units > 0 ? units * TwipsPerPageUnit : PagedPrintout::PaperTwips;
}

void PrsPrintout::columnHeads(TextPage& page) {
    page.rule(RuleWidth, '-');
    page.line()
        .at(1, "INV #")
        .at(6, "DISCRIPTION")
        .at(26, "A/No")
        .at(31, "TER")
        .at(37, "GROSS")
        .at(48, "DISC")
        .at(55, "N.TOTAL")
        .at(65, "REMARKS");
    page.rule(RuleWidth, '-');
}

PageText PrsPrintout::write(const InvoiceRangeHeading& heading, const QList<Row>& rows,
                            int pageHeightTwips) {
    PagedPrintout out = heading.pages(" P - R - S", PrsPageNoColumn, columnHeads, pageHeightTwips);
    double gross = 0;
    double discount = 0;
    double net = 0;
    for (const Row& row : rows) {
        TextPage block;
        TextPage::Line& line = block.line();
        // The invoice number ends before column 5; a longer one pushes left toward column 1.
        PrintoutCells::before(line, 5, QString::number(row.invoice));
        // The name runs from column 8 and stops a blank before the account's start, so a long
        // account shortens the name instead of overlapping it. A 4-digit account starts at 25,
        // which leaves the name 16 characters.
        PrintoutCells::upTo(line, 8, row.name,
                            PrintoutCells::startBefore(PrsAccountEnd, row.account));
        PrintoutCells::before(line, PrsAccountEnd, row.account);
        line.at(31, row.area);
        prsAmounts(line, row.gross, row.discount, row.net);
        block.rule(RuleWidth, '-');
        out.keep(block);
        gross += row.gross;
        discount += row.discount;
        net += row.net;
    }
    TextPage totals;
    totals.rule(RuleWidth, '=');
    TextPage::Line& line = totals.line();
    line.at(8, "TOTAL :");
    prsAmounts(line, gross, discount, net);
    out.keep(totals);
    return out.finish();
}
