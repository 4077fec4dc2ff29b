#include "layouts/BankStatementLayout.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

} // namespace

ReportLayout BankStatementLayout::make() {
    ReportLayout layout(Name, Title, ReportPage::a4());
    const int width = layout.page().contentWidth();

    // The order of the report heading's first four controls is what the heading lines are
    // placed by: the title, then the company name, address and telephone.
    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.label("LbTitle", Title, QRect(0, 1020, width, 400), Align::Centre,
                  ReportFont::of(14, true));
    heading.label("LbComp", QString(), QRect(0, 0, width, 480), Align::Centre,
                  ReportFont::of(16, true));
    heading.label("LbAdd", QString(), QRect(0, 480, width, 260), Align::Centre, ReportFont::of(9));
    heading.label("LbTel", QString(), QRect(0, 740, width, 260), Align::Centre, ReportFont::of(9));
    heading.line("Line1", QRect(0, 1460, width, 0));
    heading.label(BankLabel, "Bank Name : ", QRect(0, 1520, width, 300), Align::Left,
                  ReportFont::of(10, true));
    heading.label(DatesLabel,
                  "Report Starting Date :       Ending Date : ", QRect(0, 1840, width, 280),
                  Align::Left, ReportFont::of(9));
    heading.height = 2200;

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.line("Line2", QRect(0, 40, width, 0));
    footer.label(BalanceLabel, "CURRENT BALANCE : ", QRect(width / 2, 100, width / 2, 300),
                 Align::Right, ReportFont::of(10, true));
    footer.height = 480;

    ReportSection& pageFooter = layout.section(Id::PageFooter);
    pageFooter.label("LbDate", "%d", QRect(0, 60, 3000, 240), Align::Left, ReportFont::of(8));
    pageFooter.label("LbPage", "Page %p of %P", QRect(width - 3000, 60, 3000, 240), Align::Right,
                     ReportFont::of(8));
    pageFooter.height = 360;
    return layout;
}
