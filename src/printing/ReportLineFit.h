#pragma once

#include "printing/ReportItem.h"
#include "printing/ReportPage.h"

#include <QList>

class ReportTextMeasure;

// Fits the texts of one placed section to their lines. A text keeps a gutter from the other
// texts of its line and stays within the page's margins: one wider than its box takes the
// free room beside it, one that would come too close to a neighbour moves off or narrows, and
// what still does not fit prints in a smaller font. A printed number is never cut, and never
// runs into another. Texts are fitted in the section's order; a text that fits its box, clear
// of its neighbours, keeps its place and size.
class ReportLineFit {
public:
    static void fit(QList<ReportItem>& items, const ReportPage& page, ReportTextMeasure& measure);
};
