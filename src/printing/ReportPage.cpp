/*
 * Builds the page setups: an A4 sheet from the struct's defaults, and an 80 mm receipt roll.
 */
#include "printing/ReportPage.h"

ReportPage ReportPage::a4() {
    return {};
}

ReportPage ReportPage::roll80() {
    ReportPage page;
    page.width = 4535; // 80 mm
    page.height = 0;   // as long as the report
    page.leftMargin = 115;
    page.rightMargin = 115;
    page.topMargin = 115;
    page.bottomMargin = 290;
    page.roll = true;
    return page;
}
