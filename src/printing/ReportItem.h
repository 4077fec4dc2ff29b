#pragma once

#include "printing/ReportControl.h"

#include <QRect>
#include <QString>

// One text or line of a laid-out report: where, on which page, and from which control.
struct ReportItem {
    int page = 1;    // counted from 1
    QString section; // "Section1" ... "Section7"
    QString control; // the control's name
    ReportControl::Kind kind = ReportControl::Kind::Label;
    QString text; // what is drawn; empty for lines and boxes
    QRect box;    // twips from the page's top-left corner
    ReportControl::Align align = ReportControl::Align::Left;
    ReportFont font;
    int row = -1; // the data row a detail item shows, counted from 0
};
