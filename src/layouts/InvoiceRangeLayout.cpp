/*
 * Builds the PRS and Posting reports from one shared layout that differs only in name and title.
 * It has three caption lines for territory, invoice range and date, and a bold total caption in
 * the report footer.
 */
#include "layouts/InvoiceRangeLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout InvoiceRangeLayout::prs() {
    return make(PrsName, PrsTitle);
}

ReportLayout InvoiceRangeLayout::posting() {
    return make(PostingName, PostingTitle);
}

ReportLayout InvoiceRangeLayout::make(const QString& name, const QString& title) {
    // Passes 3, matching the captions at indices 0 to 2.
    ReportLayout layout = StatementFrame::make(name, title, 3);
    StatementFrame::caption(layout, 0, TerritoryLabel, "Territory Name : ");
    StatementFrame::caption(layout, 1, RangeLabel, "Starting Inv.# :    Ending Inv. # : ");
    StatementFrame::caption(layout, 2, DateLabel, "Date : ");
    layout.section(ReportSectionId::ReportFooter)
        .label(TotalLabel, "Total : ", QRect(0, 60, 3000, 240), ReportControl::Align::Left,
               ReportFont::of(9, true));
    return layout;
}
