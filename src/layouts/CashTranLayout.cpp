/*
 * Builds the cash book report on the statement frame with no caption lines, adding a bold "Total
 * :" label at the left of the report footer.
 */
#include "layouts/CashTranLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout CashTranLayout::make(const QString& title) {
    ReportLayout layout = StatementFrame::make("CashTran", title, 0);
    layout.section(ReportSectionId::ReportFooter)
        .label("LbTotal", "Total :", QRect(0, 60, 3000, 240), ReportControl::Align::Left,
               ReportFont::of(9, true));
    return layout;
}
