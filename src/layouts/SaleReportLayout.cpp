/*
 * Builds the two sale report layouts on the statement frame. make lays out four caption lines: the
 * filter captions sit in pairs on the first three, and the reporting date runs full width on the
 * fourth. It also puts "Amount Total :" just left of the first total. second then adds the share
 * line under the totals row, with its value box aligned to the eighth column.
 */
#include "layouts/SaleReportLayout.h"

#include "layouts/StatementFrame.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

// Each caption in a pair gets half the frame: 10466 / 2 = 5233.
constexpr int SaleHalfWidth = StatementFrame::Width / 2;

} // namespace

ReportLayout SaleReportLayout::first(const QList<ReportColumn>& columns) {
    return make(FirstName, columns);
}

ReportLayout SaleReportLayout::second(const QList<ReportColumn>& columns) {
    ReportLayout layout = make(SecondName, columns);
    // The eighth column's box; QList::value returns a default QRect at left 0 with width 0 when
    // there are fewer than eight columns.
    const QRect amount = ReportDetail::columnBoxes(columns, StatementFrame::Width).value(7);
    ReportControl& caption =
        StatementFrame::footer(layout, ShareCaption, "Hospital Share 5.00 % =");
    // The caption ends 100 short of the amount column but is never narrower than 1000, and it is
    // right-aligned so its text meets the value.
    caption.box.setWidth(std::max(1000, amount.left() - 100));
    caption.align = Align::Right;
    layout.section(Id::ReportFooter)
        .label(ShareLabel, "0.00", QRect(amount.left(), caption.box.top(), amount.width(), 280),
               Align::Right, ReportFont::of(10, true));
    return layout;
}

ReportLayout SaleReportLayout::make(const QString& name, const QList<ReportColumn>& columns) {
    ReportLayout layout = StatementFrame::make(name, Title, 4);
    StatementFrame::caption(layout, 0, DatesLabel, "Date:  All", 0, SaleHalfWidth);
    StatementFrame::caption(layout, 0, InvoicesLabel, "Inv No #   All ", SaleHalfWidth,
                            SaleHalfWidth);
    StatementFrame::caption(layout, 1, AreaLabel, "Area : All", 0, SaleHalfWidth);
    StatementFrame::caption(layout, 1, CompanyLabel, "Company : All", SaleHalfWidth, SaleHalfWidth);
    StatementFrame::caption(layout, 2, CustomerLabel, "Customer : All", 0, SaleHalfWidth);
    StatementFrame::caption(layout, 2, ItemLabel, "ItemName : All", SaleHalfWidth, SaleHalfWidth);
    StatementFrame::caption(layout, 3, ReportingDateLabel, "Reporting Date : ");
    const int firstTotal = ReportDetail::firstTotalLeft(columns, StatementFrame::Width);
    layout.section(Id::ReportFooter)
        .label(AmountTotalCaption,
               "Amount Total :", QRect(0, 60, std::max(1000, firstTotal - 100), 240), Align::Right,
               ReportFont::of(9, true));
    return layout;
}
