/*
 * Builds the Year Report's printed layout on top of a plain layout, grouping the rows by the year
 * column. Each group opens with a bold "Year" caption and the year. Each group closes with
 * group-scoped sums of the columns listed in `yearTotalFields`, placed in the same boxes as their
 * detail columns, under a rule. The report footer adds only the "Grant Total :" caption, sized to
 * stop short of the first totalled column. `columns` gives the column list `make` is meant to
 * receive.
 */
#include "layouts/YearReportLayout.h"

#include "printing/ReportDescription.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

// The year's totals, under their columns.
const QStringList& yearTotalFields() {
    // Only a column whose field is in this list gets a per-year sum; assets and liabilities are
    // printed per month but not summed per year.
    static const QStringList fields{"Sal", "Prof", "NETP", "Exp"};
    return fields;
}

} // namespace

ReportLayout YearReportLayout::make(const QList<ReportColumn>& columns) {
    ReportLayout layout = ReportDescription::plainLayout(Name, Title);
    layout.setGroupColumn(YearColumn);
    // The same content width sizes the column boxes, the rule across the footer and the starting
    // value for the captions.
    const int width = layout.page().contentWidth();
    const ReportFont bold = ReportFont::of(10, true);

    ReportSection& heading = layout.section(Id::GroupHeader);
    heading.label("LbYear", "Year", QRect(0, 80, 900, 280), Align::Left, bold);
    heading.field("TxtYear", YearColumn, QRect(900, 80, 1200, 280), QString(), Align::Left, bold);
    heading.height = 400;

    ReportSection& footer = layout.section(Id::GroupFooter);
    // The totals reuse the detail columns' boxes, indexed in step with `columns`, so each sum
    // lands under its own column.
    const QList<QRect> boxes = ReportDetail::columnBoxes(columns, width, 60);
    // Starting at the full width lets the caption stretch to `width - 100` when no column is
    // totalled; otherwise it narrows to the leftmost totalled box, e.g. a first box at 1800 gives
    // a caption 1700 wide.
    int firstTotal = width;
    for (int i = 0; i < columns.size(); ++i) {
        if (!yearTotalFields().contains(columns[i].field))
            continue;
        firstTotal = std::min(firstTotal, boxes[i].left());
        footer.total("YearTotal" + columns[i].field, ReportControl::Function::Sum, columns[i].field,
                     ReportControl::Scope::Group, boxes[i], columns[i].picture(),
                     columns[i].align(), ReportFont::of(columns[i].points, true));
    }
    footer.line("YearTotalLine", QRect(0, 20, width, 0));
    // The `std::max` keeps the caption's width at zero rather than negative when a totalled column
    // begins within 100 of the left edge.
    footer.label("LbYearTotal", "Year  Total :", QRect(0, 60, std::max(0, firstTotal - 100), 240),
                 Align::Left, ReportFont::of(9, true));
    footer.height = 440;

    layout.section(Id::ReportFooter)
        .label("LbGrantTotal", "Grant Total :",
               QRect(0, 60, std::max(0, ReportDetail::firstTotalLeft(columns, width) - 100), 240),
               Align::Left, ReportFont::of(9, true));
    return layout;
}

// The fields must match the statement's column names, and the first must be `YearColumn`, the
// column `make` groups by.
QList<ReportColumn> YearReportLayout::columns() {
    return {
        ReportColumn::number("Year", YearColumn, 900),
        ReportColumn::number("Month", "Mont", 900),
        ReportColumn::money("Sale", "Sal", 1400, true),
        ReportColumn::money("Profit", "Prof", 1300, true),
        ReportColumn::money("Net Profit", "NETP", 1300, true),
        ReportColumn::money("Assets", "Assets", 1300),
        ReportColumn::money("Liabilities", "Liab", 1300),
        ReportColumn::money("Net Assets", "NetAss", 1300),
        ReportColumn::money("Expance", "Exp", 1200),
    };
}
