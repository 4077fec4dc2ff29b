#include "layouts/AccountDetailLayout.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

ReportLayout statement(const QString& name, const QString& title) {
    ReportLayout layout(name, title, ReportPage::a4());
    const int width = layout.page().contentWidth();

    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.label("LbTitle", title, QRect(0, 1060, width, 380), Align::Centre,
                  ReportFont::of(14, true));
    heading.label("LbComp", QString(), QRect(0, 0, width, 480), Align::Centre,
                  ReportFont::of(16, true));
    heading.label("LbAdd", QString(), QRect(0, 480, width, 280), Align::Centre, ReportFont::of(10));
    heading.label("LbTel", QString(), QRect(0, 760, width, 280), Align::Centre, ReportFont::of(10));
    const ReportFont text = ReportFont::of(10, true);
    heading.label("LbName", QString(), QRect(0, 1520, width, 280), Align::Left, text);
    heading.label("LbPeriod", QString(), QRect(0, 1820, width, 280), Align::Left, text);
    heading.label("LbOpening", "Opening Bal =  0.00", QRect(width / 2, 2120, width / 2, 280),
                  Align::Right, text);
    heading.height = 2480;

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.line("LineClosing", QRect(0, 40, width, 0));
    footer.label("LbClosing", "Closing Balance = 0.00", QRect(width / 2, 100, width / 2, 300),
                 Align::Right, ReportFont::of(10, true));
    footer.height = 480;

    ReportSection& page = layout.section(Id::PageFooter);
    page.label("LbDate", "%d", QRect(0, 60, 3000, 240), Align::Left, ReportFont::of(8));
    page.label("LbPage", "Page %p of %P", QRect(width - 3000, 60, 3000, 240), Align::Right,
               ReportFont::of(8));
    page.height = 360;
    return layout;
}

QList<ReportColumn> columns(const QString& thirdHeading) {
    return {
        ReportColumn::date("Date", QString(), 2300, "dd - mmmm - yyyy"),
        ReportColumn::text("Detail", QString(), 3700),
        ReportColumn::money(thirdHeading, QString(), 1400),
        ReportColumn::money("Credit", QString(), 1300),
        ReportColumn::money("Balance", QString(), 1400),
        ReportColumn::money("Debit", QString(), 1300),
    };
}

} // namespace

ReportLayout AccountDetailLayout::accDetail() {
    return statement("AccDetail", "CUSTOMER ACCOUNT DETAILS");
}

ReportLayout AccountDetailLayout::partyDetail() {
    return statement("PartyDetail", "PARTY ACCOUNT DETAILS");
}

QList<ReportColumn> AccountDetailLayout::accDetailColumns() {
    return columns("Invoice Total");
}

QList<ReportColumn> AccountDetailLayout::partyDetailColumns() {
    return columns("Card Total");
}
