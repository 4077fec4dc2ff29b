/*
 * Builds the A4 statement frame and places controls on it. make creates the heading and the page
 * footer and sizes the heading for a given number of caption lines. caption puts a label on one of
 * those lines without changing the heading's height, so make must be asked for enough lines.
 * footer stacks a label below everything the report footer already holds and grows the footer to
 * fit.
 */
#include "layouts/StatementFrame.h"

#include "printing/ReportDetail.h"

namespace {
using Align = ReportControl::Align;
using Id = ReportSectionId;

constexpr int CompanyHeight = 480;
constexpr int SmallHeight = 280;
// Below the company line and the two small lines, plus a 60 gap: 480 + 2 × 280 + 60 = 1100.
constexpr int TitleTop = CompanyHeight + 2 * SmallHeight + 60;
constexpr int TitleHeight = 400;
// Captions start 60 under the title: 1100 + 400 + 60 = 1560.
constexpr int CaptionsTop = TitleTop + TitleHeight + 60;
} // namespace

ReportLayout StatementFrame::make(const QString& name, const QString& title, int captionLines) {
    ReportLayout layout(name, title, ReportPage::a4());
    ReportSection& heading = layout.section(Id::ReportHeader);
    // Added first although it prints below them, so LbComp, LbAdd and LbTel are the heading's
    // second to fourth controls.
    heading.label("LbTitle", title, QRect(0, TitleTop, Width, TitleHeight), Align::Centre,
                  ReportFont::of(13, true));
    heading.label("LbComp", QString(), QRect(0, 0, Width, CompanyHeight), Align::Centre,
                  ReportFont::of(16, true));
    heading.label("LbAdd", QString(), QRect(0, CompanyHeight, Width, SmallHeight), Align::Centre,
                  ReportFont::of(10));
    heading.label("LbTel", QString(), QRect(0, CompanyHeight + SmallHeight, Width, SmallHeight),
                  Align::Centre, ReportFont::of(10));
    // For four caption lines this is 1560 + 4 × 300 + 60 = 2820.
    heading.height = CaptionsTop + captionLines * LineHeight + 60;

    ReportSection& footer = layout.section(Id::PageFooter);
    footer.height = 360;
    footer.label("LbPrinted", "%d", QRect(0, 80, 3000, 240), Align::Left, ReportFont::of(8));
    footer.label("LbPage", "Page %p of %P", QRect(Width - 3000, 80, 3000, 240), Align::Right,
                 ReportFont::of(8));
    return layout;
}

ReportControl& StatementFrame::caption(ReportLayout& layout, int line, const QString& name,
                                       const QString& text, int left, int width) {
    return layout.section(Id::ReportHeader)
        .label(name, text, QRect(left, CaptionsTop + line * LineHeight, width, LineHeight - 20),
               Align::Left, ReportFont::of(10, true));
}

ReportControl& StatementFrame::footer(ReportLayout& layout, const QString& name,
                                      const QString& text) {
    ReportSection& footer = layout.section(Id::ReportFooter);
    // Starts no higher than the totals row, then moves below the lowest control already there; the
    // + 1 is there because QRect::bottom is the last row inside the box.
    int top = ReportDetail::TotalsHeight;
    for (const ReportControl& control : footer.controls)
        top = std::max(top, control.box.bottom() + 1);
    ReportControl& made = footer.label(name, text, QRect(0, top + 40, Width, LineHeight - 20),
                                       Align::Left, ReportFont::of(10, true));
    // Grows the footer to hold the new label with 80 to spare and never shrinks it.
    footer.height = std::max(footer.height, made.box.bottom() + 80);
    return made;
}
