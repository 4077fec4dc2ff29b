/*
 * Builds plain report layouts for account lists on ReportDescription::plainLayout, adding group
 * and footer sections whose boxes are placed from the given columns through ReportDetail. The
 * payable list gets a total caption and a number line; the area list groups on the city column
 * with a per-city balance sum and customer count and a report-wide customer count; the closing
 * list adds nothing to the plain layout.
 */
#include "layouts/AccountListLayouts.h"

#include "printing/ReportDescription.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;
using Function = ReportControl::Function;
using Scope = ReportControl::Scope;

// Gives the detail box of the column bound to field, 240 high at top; with no such column, a
// 1500-wide box against the right edge, so a 10000 width puts it at 8500.
QRect accountColumnBox(const QList<ReportColumn>& columns, int width, const QString& field,
                       int top) {
    const QList<QRect> boxes = ReportDetail::columnBoxes(columns, width, top, 240);
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return boxes[i];
    return QRect(width - 1500, top, 1500, 240);
}

} // namespace

ReportLayout AccountListLayouts::partyAccounts(const QList<ReportColumn>& columns) {
    ReportLayout layout = ReportDescription::plainLayout("RPTPay", "AMOUNT PAYABLE");
    const int width = layout.page().contentWidth();
    ReportSection& footer = layout.section(Id::ReportFooter);
    // The caption runs from the left edge to 100 short of the first total, with its width held at
    // zero when totals start within 100 of the left.
    footer.label("LbTotal", "TOTAL",
                 QRect(0, 60, std::max(0, ReportDetail::firstTotalLeft(columns, width) - 100), 240),
                 Align::Left, ReportFont::of(9, true));
    // Set 40 below the totals band; the footer's height leaves room for this 240-high line.
    footer.label(NumberLabel, "Number =", QRect(0, ReportDetail::TotalsHeight + 40, width, 240),
                 Align::Left, ReportFont::of(9, true));
    footer.height = ReportDetail::TotalsHeight + 360;
    return layout;
}

ReportLayout AccountListLayouts::areaCustomers(const QList<ReportColumn>& columns) {
    ReportLayout layout = ReportDescription::plainLayout("CustTerr", "AREA WISE CUSTOMER DETAILS");
    // Rows are grouped on the city column; the group header and footer below print the city and
    // its totals.
    layout.setGroupColumn(CityColumn);
    const int width = layout.page().contentWidth();
    const ReportFont bold = ReportFont::of(10, true);

    ReportSection& heading = layout.section(Id::GroupHeader);
    heading.label("LbCity", "City :", QRect(0, 80, 900, 280), Align::Left, bold);
    heading.field("TxtCity", CityColumn, QRect(900, 80, 5000, 280), QString(), Align::Left, bold);
    heading.height = 400;

    // The city total borrows the balance column's picture, and a default money column supplies one
    // when no column binds the balance field.
    const ReportColumn balance = [&] {
        for (const ReportColumn& column : columns)
            if (column.field == BalanceColumn)
                return column;
        return ReportColumn::money("Balance:", BalanceColumn, 1400);
    }();
    ReportSection& group = layout.section(Id::GroupFooter);
    group.line("CityLine", QRect(0, 20, width, 0));
    group.label("LbCityTotal", "City Total:", QRect(0, 60, 2000, 240), Align::Left,
                ReportFont::of(9, true));
    // Sums the balance within each city, placed under the balance column's detail box.
    group.total("CityTotal", Function::Sum, BalanceColumn, Scope::Group,
                accountColumnBox(columns, width, BalanceColumn, 60), balance.picture(),
                Align::Right, ReportFont::of(9, true));
    group.label("LbCityCustomers", "Customers:", QRect(0, 320, 2000, 240), Align::Left,
                ReportFont::of(9, true));
    // Counts the account field within each city; the report footer counts it over the whole
    // report.
    group.total("CityCustomers", Function::Count, AccountColumn, Scope::Group,
                QRect(2000, 320, 1500, 240), QString(), Align::Left, ReportFont::of(9, true));
    group.height = 640;

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.label("LbGrantTotal", "Grant Total :",
                 QRect(0, 60, std::max(0, ReportDetail::firstTotalLeft(columns, width) - 100), 240),
                 Align::Left, ReportFont::of(9, true));
    // Below the totals band, with the footer ending 320 under it.
    const int top = ReportDetail::TotalsHeight + 40;
    footer.label("LbCustomers", "Cutomers:", QRect(0, top, 2000, 240), Align::Left,
                 ReportFont::of(9, true));
    footer.total("TotCustomers", Function::Count, AccountColumn, Scope::Report,
                 QRect(2000, top, 1500, 240), QString(), Align::Left, ReportFont::of(9, true));
    footer.height = top + 320;
    return layout;
}

ReportLayout AccountListLayouts::closings(const QList<ReportColumn>&) {
    return ReportDescription::plainLayout("RptClose", "CLOSING REPORTS");
}
