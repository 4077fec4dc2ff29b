#pragma once

// Page size and margins in twips. A roll page (a thermal receipt) is as long as its report:
// one page, never broken, whose height is the margins plus every section printed.
struct ReportPage {
    int width = 11906; // A4
    int height = 16838;
    int leftMargin = 720;
    int topMargin = 720;
    int rightMargin = 720;
    int bottomMargin = 720;
    bool roll = false;

    int contentWidth() const { return width - leftMargin - rightMargin; }

    static ReportPage a4();
    // 80 mm receipt paper with narrow margins.
    static ReportPage roll80();
};
