/*
 * Builds the daily and period LP printouts on the statement frame. Each has one caption line for
 * the date and a report footer laid out from the columns' boxes, so the discount, payable and
 * second-total values sit under the amount column. `lpLayout` is shared by both; only the name,
 * the title and the signature row differ. The column lists are fixed with the money total last,
 * and `lpFooter` relies on that.
 */
#include "layouts/DailyReportLayout.h"

#include "layouts/StatementFrame.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

// Vertical step between footer rows.
constexpr int FooterLine = 300;

// The footer under the totals row: the captions left of the amount column, their values
// under it.
void lpFooter(ReportLayout& layout, const QList<ReportColumn>& columns, bool signatures) {
    const int width = StatementFrame::Width;
    // Expects the amount to be the last of `columns`; its box at the frame width sets where every
    // value label goes.
    const QRect amount = ReportDetail::columnBoxes(columns, width).constLast();
    // Captions take up to 4000 left of the amount, less a 100 gap. An amount at 9000 gives
    // captions from 5000, 3900 wide; one at 3000 clamps to 0 and 2900 wide.
    const int captionLeft = std::max(0, amount.left() - 4000);
    const int captionWidth = amount.left() - captionLeft - 100;
    const ReportFont bold = ReportFont::of(9, true);
    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.label("LbGrandTotal", "Grand Total:", QRect(captionLeft, 60, captionWidth, 240),
                 Align::Right, bold);
    // Grand Total sits on the totals row at 60, while these lines start below it, at TotalsHeight
    // and TotalsHeight + 300.
    int top = ReportDetail::TotalsHeight;
    const QList<std::pair<QString, QString>> lines{{"LbDiscountCaption", "Discount @ 13.50%:"},
                                                   {"LbPayableCaption", "Net Amount Payable:"}};
    const QList<QString> values{DailyReportLayout::DiscountLabel, DailyReportLayout::PayableLabel};
    for (int i = 0; i < lines.size(); ++i) {
        footer.label(lines[i].first, lines[i].second, QRect(captionLeft, top, captionWidth, 240),
                     Align::Right, bold);
        footer.label(values[i], "0.00", QRect(amount.left(), top, amount.width(), 240),
                     Align::Right, bold);
        top += FooterLine;
    }
    // After the loop `top` is TotalsHeight + 600, so this rule lies 30 above it, under the payable
    // value.
    footer.line("LbPayableLine", QRect(amount.left(), top - 30, amount.width(), 0));
    top += FooterLine;
    if (signatures) {
        const QStringList captions{"Prepared By:", "Checked By:", "Mo/Ic:", "2/IC", "Comd"};
        // The five captions share the width evenly, each 100 narrower than its step, and print one
        // row below `top`; `top` then moves down two rows.
        const int step = width / static_cast<int>(captions.size());
        for (int i = 0; i < captions.size(); ++i)
            footer.label(QString("LbSign%1").arg(i + 1), captions[i],
                         QRect(i * step, top + FooterLine, step - 100, 240), Align::Left, bold);
        top += 2 * FooterLine;
    }
    // The second total and the workstation share one row: the value under the amount, the
    // workstation at the left in 8 points.
    footer.label(DailyReportLayout::SecondTotalLabel, "0.00",
                 QRect(amount.left(), top, amount.width(), 240), Align::Right);
    footer.label(DailyReportLayout::WorkstationLabel, QString(), QRect(0, top, 4000, 240),
                 Align::Left, ReportFont::of(8));
    // The footer ends one row below its last labels.
    footer.height = top + FooterLine;
}

ReportLayout lpLayout(const QString& name, const QString& title, const QList<ReportColumn>& columns,
                      bool signatures) {
    // Passes 1, matching the single caption at index 0; the date text starts empty for the window
    // to fill.
    ReportLayout layout = StatementFrame::make(name, title, 1);
    StatementFrame::caption(layout, 0, DailyReportLayout::DateLabel, QString());
    lpFooter(layout, columns, signatures);
    return layout;
}

} // namespace

ReportLayout DailyReportLayout::daily(const QList<ReportColumn>& columns) {
    return lpLayout(DailyName, DailyTitle, columns, true);
}

ReportLayout DailyReportLayout::duration(const QList<ReportColumn>& columns) {
    return lpLayout(DurationName, DurationTitle, columns, false);
}

// Widths sum to 10400, with the amount column of 1300 last.
QList<ReportColumn> DailyReportLayout::dailyColumns() {
    return {
        // The numbers that name a line read from the left, clear of the item's name.
        ReportColumn::text("S/No.", "NBR", 700),
        ReportColumn::text("Form No.", "FRM", 1000),
        ReportColumn::text("Inv No.", "InvNo", 1000),
        ReportColumn::text("Item", "ItemName", 2800),
        ReportColumn::text("Manufacture", "Manufacture", 1900),
        ReportColumn::number("Qty", "Qty", 700),
        ReportColumn::money("Rate", "TradePrice", 1000),
        ReportColumn::money("Amount", "Net", 1300, true),
    };
}

// Widths sum to 10000, with the amount column of 1400 last.
QList<ReportColumn> DailyReportLayout::durationColumns() {
    return {
        ReportColumn::text("S/No.", "Itemcode", 900),
        ReportColumn::text("Item", "ItemName", 3400),
        ReportColumn::text("Manufacture", "Manufacture", 2200),
        ReportColumn::number("Qty", "Qty", 900),
        ReportColumn::money("Rate", "Unit", 1200),
        ReportColumn::money("Amount", "Net", 1400, true),
    };
}
