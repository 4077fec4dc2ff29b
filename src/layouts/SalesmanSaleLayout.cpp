/*
 * Builds the salesman sale layout on the statement frame with four caption lines. The salesman
 * runs full width on the first line, dates and invoices share the second in halves, area and
 * company the third, and item groups take the left half of the fourth. The footer gets a fixed
 * 3000-wide "Total" caption on the totals row.
 */
#include "layouts/SalesmanSaleLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout SalesmanSaleLayout::make() {
    ReportLayout layout = StatementFrame::make(Name, Title, 4);
    constexpr int Half = StatementFrame::Width / 2;
    StatementFrame::caption(layout, 0, SalesmanLabel, "Saleman: ");
    StatementFrame::caption(layout, 1, DatesLabel, QString(), 0, Half);
    StatementFrame::caption(layout, 1, InvoicesLabel, QString(), Half, Half);
    StatementFrame::caption(layout, 2, AreaLabel, QString(), 0, Half);
    StatementFrame::caption(layout, 2, CompanyLabel, QString(), Half, Half);
    StatementFrame::caption(layout, 3, GroupLabel, QString(), 0, Half);
    layout.section(ReportSectionId::ReportFooter)
        .label(TotalCaption, "Total", QRect(0, 60, 3000, 240), ReportControl::Align::Left,
               ReportFont::of(9, true));
    return layout;
}
