/*
 * Builds the expense report on the statement frame with one caption line for the reporting date,
 * whose text ends in %D, and a bold total caption on the totals row.
 */
#include "layouts/ExpenseReportLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout ExpenseReportLayout::make() {
    ReportLayout layout = StatementFrame::make(Name, Title, 1);
    StatementFrame::caption(layout, 0, DateLabel, "Reporting Date :    %D");
    layout.section(ReportSectionId::ReportFooter)
        .label(TotalLabel, "Total : ", QRect(0, 60, 3000, 240), ReportControl::Align::Left,
               ReportFont::of(9, true));
    return layout;
}
