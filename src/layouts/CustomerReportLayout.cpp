/*
 * Builds the customer list on the statement frame and ignores the passed columns. It puts a choice
 * label, starting as "All Areas", at the top of the page heading and the customer count in the
 * footer.
 */
#include "layouts/CustomerReportLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout CustomerReportLayout::make(const QList<ReportColumn>&) {
    ReportLayout layout = StatementFrame::make(Name, Title, 0);
    ReportSection& pageHeading = layout.section(ReportSectionId::PageHeader);
    pageHeading.label(ChoiceLabel, "All Areas", QRect(0, 40, StatementFrame::Width, 280),
                      ReportControl::Align::Left, ReportFont::of(10, true));
    // The choice label runs from 40 to 320, so the page heading grows to at least 360 but never
    // shrinks.
    pageHeading.height = std::max(pageHeading.height, 360);
    StatementFrame::footer(layout, CountLabel, "Total Customers      :          0");
    return layout;
}
