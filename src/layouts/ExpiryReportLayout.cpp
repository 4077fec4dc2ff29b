/*
 * Builds the expiry report from the plain description layout rather than the statement frame and
 * adds a month line to its report header. It also lists the six columns, in print order, that the
 * report binds by field name.
 */
#include "layouts/ExpiryReportLayout.h"

#include "printing/ReportDescription.h"

ReportLayout ExpiryReportLayout::make(const QString& monthText) {
    ReportLayout layout = ReportDescription::plainLayout(Name, Title);
    ReportSection& heading = layout.section(ReportSectionId::ReportHeader);
    // The month line starts at the header's current bottom and spans the page's content width, so
    // it sits under whatever `plainLayout` placed there.
    heading.label(MonthLabel, MonthCaption + monthText,
                  QRect(0, heading.height, layout.page().contentWidth(), 300),
                  ReportControl::Align::Left, ReportFont::of(11, true));
    // 400 covers the 300-high month line plus a 100 gap before the page content.
    heading.height += 400;
    return layout;
}

QList<ReportColumn> ExpiryReportLayout::columns() {
    return {
        ReportColumn::text("ItemCode:", "ItemCode", 1500),
        ReportColumn::text("ItemName:", "ItemName", 2900),
        ReportColumn::text("Batch:", "Batch", 1600),
        ReportColumn::number("Qty:", "Qty", 1000),
        // What the batch holds now.
        ReportColumn::number("On Hand:", "OnHand", 1100),
        // A batch without a date reads as the statement says.
        ReportColumn::date("Exp_Date:", "Exp_date", 1900, "dd-mmm-yyyy"),
    };
}
