/*
 * Builds the near-expiry layout on the plain report layout with the limit line added to its
 * heading, and lists the columns the batches print under. The limit text is appended to the
 * caption unchanged, so make must get it already formatted.
 */
#include "layouts/NearExpiryReportLayout.h"

#include "printing/ReportDescription.h"

ReportLayout NearExpiryReportLayout::make(const QString& limitText) {
    ReportLayout layout = ReportDescription::plainLayout(Name, Title);
    ReportSection& heading = layout.section(ReportSectionId::ReportHeader);
    // The limit line goes at the heading's current height, below whatever plainLayout put there;
    // the height then grows by 400, which is the 300 label plus 100 of space.
    heading.label(LimitLabel, LimitCaption + limitText,
                  QRect(0, heading.height, layout.page().contentWidth(), 300),
                  ReportControl::Align::Left, ReportFont::of(11, true));
    heading.height += 400;
    return layout;
}

QList<ReportColumn> NearExpiryReportLayout::columns() {
    return {
        ReportColumn::text("ItemCode:", "ItemCode", 1100),
        ReportColumn::text("ItemName:", "ItemName", 2300),
        ReportColumn::text("Batch:", "Batch", 1200),
        ReportColumn::number("On Hand:", "OnHand", 1000),
        ReportColumn::date("Exp_Date:", "Exp_date", 1400, "mmm-yyyy"),
        ReportColumn::money("Value:", "CostValue", 1300, true),
        // The party that sold the batch, for a return to it.
        ReportColumn::text("Supplier:", "Supplier", 1700),
    };
}
