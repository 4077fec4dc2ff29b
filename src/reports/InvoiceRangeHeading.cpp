/*
 * Builds the heading text shared by the invoice-range printouts. `read` gathers the company name
 * from the settings, the range and the area's name. `pages` writes the first page's head and gives
 * PagedPrintout a callback that puts the page number and column heads on each later page.
 */
#include "reports/InvoiceRangeHeading.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "reports/PrintoutCells.h"

InvoiceRangeHeading InvoiceRangeHeading::read(const Database& db, const InvoiceRange& range) {
    return {SettingsStore(db).text(SettingsRow::CompanyName), range, territoryOf(db, range.area)};
}

QString InvoiceRangeHeading::territoryOf(const Database& db, long long area) {
    // With several rows for one sno, the one with the lowest rowid gives the name.
    const std::optional<QVariantList> row =
        db.firstRow("select Area from Terr where sno=? order by rowid", {area});
    if (!row)
        return QStringLiteral("Unknown");
    return row->value(0).toString();
}

PagedPrintout InvoiceRangeHeading::pages(const QString& title, int pageNoColumn,
                                         void (*columnHeads)(TextPage&),
                                         int pageHeightTwips) const {
    TextPage head;
    head.line().at(20, company);
    head.line().at(5, title);
    head.blank();
    head.line().at(5, "Starting Inv.# :" + QString::number(range.start) +
                          "   Ending Inv. # : " + QString::number(range.end));
    TextPage::Line& territoryRow = head.line();
    PrintoutCells::upTo(territoryRow, 5, territoryLine(territory), pageNoColumn);
    territoryRow.at(pageNoColumn, "Page No : 1");
    columnHeads(head);
    return PagedPrintout(pageHeightTwips, head,
                         [pageNoColumn, columnHeads](TextPage& later, int page) {
                             later.line().at(pageNoColumn, "Page No : " + QString::number(page));
                             columnHeads(later);
                         });
}
