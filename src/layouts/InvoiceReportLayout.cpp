/*
 * Builds the invoice summary on the statement frame with one caption line for the range. The TOTAL
 * caption is right-aligned and ends 100 short of the first totalled column.
 */
#include "layouts/InvoiceReportLayout.h"

#include "layouts/StatementFrame.h"
#include "printing/ReportDetail.h"

ReportLayout InvoiceReportLayout::make(const QList<ReportColumn>& columns) {
    ReportLayout layout = StatementFrame::make(Name, Title, 1);
    StatementFrame::caption(layout, 0, RangeLabel, " ");
    // The caption's width is at least 1000, however far left the first total starts.
    const int firstTotal = ReportDetail::firstTotalLeft(columns, StatementFrame::Width);
    layout.section(ReportSectionId::ReportFooter)
        .label(TotalCaption, "TOTAL  :", QRect(0, 60, std::max(1000, firstTotal - 100), 240),
               ReportControl::Align::Right, ReportFont::of(9, true));
    return layout;
}
