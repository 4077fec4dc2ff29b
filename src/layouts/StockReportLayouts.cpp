/*
 * Builds the stock lists' layouts. Most start from stockListFrame, which is the plain layout with
 * a page-footer caption, and then add footer rows. stockTotalsCaption puts "Total :" left of the
 * first totalled column and makes the footer at least as tall as the totals row. stockCountLine
 * adds a caption and a count of one field's values on a line just under that row. stockThermal
 * instead builds its own roll layout, and stockBeforeToday, shortList and stockSummary ignore
 * their column lists.
 */
#include "layouts/StockReportLayouts.h"

#include "printing/ReportDescription.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

ReportLayout stockListFrame(const QString& name, const QString& title, const QString& page) {
    ReportLayout layout = ReportDescription::plainLayout(name, title);
    // Each report passes its own page text under the one PageLabel name.
    layout.setCaption(Id::PageFooter, StockReportLayouts::PageLabel, page);
    return layout;
}

// A caption on the totals' row, left of the first total.
void stockTotalsCaption(ReportLayout& layout, const QList<ReportColumn>& columns,
                        const QString& name, const QString& text) {
    // Uses this layout's own content width, so the caption follows the page size in use.
    const int left = ReportDetail::firstTotalLeft(columns, layout.page().contentWidth());
    ReportSection& footer = layout.section(Id::ReportFooter);
    // The width is clamped at 0 when the first total starts within 100 of the left edge.
    footer.label(name, text, QRect(0, 60, std::max(0, left - 100), 240), Align::Left,
                 ReportFont::of(9, true));
    // Keeps a footer that is already taller as it is.
    footer.height = std::max(footer.height, ReportDetail::TotalsHeight);
}

// A caption and the count of `column`'s values under the totals' row.
void stockCountLine(ReportLayout& layout, const QString& captionName, const QString& caption,
                    const QString& countName, const QString& column) {
    ReportSection& footer = layout.section(Id::ReportFooter);
    // 40 under the totals row; the count's box starts where the 2200-wide caption ends.
    const int top = ReportDetail::TotalsHeight + 40;
    footer.label(captionName, caption, QRect(0, top, 2200, 240), Align::Left,
                 ReportFont::of(9, true));
    footer.total(countName, ReportControl::Function::Count, column, ReportControl::Scope::Report,
                 QRect(2200, top, 1500, 240), QString(), Align::Left, ReportFont::of(9, true));
    // 320 holds the 240 box with 80 below it.
    footer.height = std::max(footer.height, top + 320);
}

} // namespace

ReportLayout StockReportLayouts::stockRep(const QList<ReportColumn>& columns) {
    ReportLayout layout = stockListFrame("StockRep", "Stock Details", " Page No: %p");
    stockTotalsCaption(layout, columns, "LbTotal", "Total :");
    return layout;
}

ReportLayout StockReportLayouts::stockThermal(const QList<ReportColumn>& columns) {
    // Built directly on the roll page rather than on plainLayout, so it sets its own title, page
    // footer and heights.
    ReportLayout layout("StockThermal", "Stock Details", ReportPage::roll80());
    const int width = layout.page().contentWidth();
    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.label("LbTitle", "Stock Details", QRect(0, 0, width, 320), Align::Centre,
                  ReportFont::of(11, true));
    // The 320 title plus 60.
    heading.height = 380;
    ReportSection& footer = layout.section(Id::PageFooter);
    footer.label(PageLabel, "Page:  %p/%P", QRect(0, 40, width, 220), Align::Centre,
                 ReportFont::of(7));
    footer.height = 300;
    stockTotalsCaption(layout, columns, "LbTotal", "Total :");
    return layout;
}

ReportLayout StockReportLayouts::totalStock(const QList<ReportColumn>& columns) {
    ReportLayout layout = stockListFrame("TotStk", "TOTAL STOCK DETAILS", "Page %p of %P");
    stockTotalsCaption(layout, columns, "LbTotal", "Total :");
    // Counts the values of the first column's field, whichever column that is.
    stockCountLine(layout, ItemCountLabel, "Total Items:", ItemCount, columns.value(0).field);
    return layout;
}

ReportLayout StockReportLayouts::companyStock(const QList<ReportColumn>& columns) {
    ReportLayout layout = stockListFrame("CompStock", "COMPANY WISE STOCK", " Page No: %p");
    ReportSection& pageHeading = layout.section(Id::PageHeader);
    pageHeading.label(CompanyLabel, "Code : ", QRect(0, 40, layout.page().contentWidth(), 280),
                      Align::Left, ReportFont::of(10, true));
    // At least 360, so the 280 label at 40 fits with 40 to spare.
    pageHeading.height = std::max(pageHeading.height, 360);
    stockTotalsCaption(layout, columns, "LbTotal", "Total :");
    stockCountLine(layout, ItemCountLabel, "Total Items:", ItemCount, columns.value(0).field);
    return layout;
}

ReportLayout StockReportLayouts::stockBeforeToday(const QList<ReportColumn>&) {
    ReportLayout layout = stockListFrame("RPTYester", "STOCK LIST BEFORE TODAY", " Page No: %p");
    // The count's label is the footer's first control.
    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.label(YesterdayCountLabel, "TOTAL ITEMS :", QRect(0, 60, 5000, 240), Align::Left,
                 ReportFont::of(9, true));
    // The rule at 20 sits above the caption at 60, and it is added after the label so the label
    // stays the footer's first control.
    footer.line("LineItems", QRect(0, 20, layout.page().contentWidth(), 0));
    // 360 holds the caption's 240 box at 60 plus 60 below.
    footer.height = std::max(footer.height, 360);
    return layout;
}

ReportLayout StockReportLayouts::shortList(const QList<ReportColumn>&) {
    // Only the frame, with no footer rows.
    return stockListFrame("SLTStock", "Short Listed Items", " Page No: %p");
}

ReportLayout StockReportLayouts::companyList(const QList<ReportColumn>& columns) {
    ReportLayout layout = stockListFrame("ComR", "Company List", "Page %p of %P");
    stockTotalsCaption(layout, columns, "LbTotal", "Total :");
    // Counts the Name field rather than the first column.
    stockCountLine(layout, "LbCompanies", "Companies:", CompanyCount, "Name");
    return layout;
}

ReportLayout StockReportLayouts::stockSummary(const QList<ReportColumn>&) {
    ReportLayout layout = stockListFrame("StkSmry", "STOCK SUMMARY REPORT", "Page No: %p");
    const int width = layout.page().contentWidth();
    ReportSection& footer = layout.section(Id::PageFooter);
    // Centred on the page: the 3000-wide box starts 1500 left of the middle.
    footer.label("LbPages", "Total Pages %P", QRect(width / 2 - 1500, 60, 3000, 240),
                 Align::Centre);
    return layout;
}
