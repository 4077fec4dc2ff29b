#pragma once

#include "printing/ReportDocument.h"

#include <QDateTime>

class Clock;
class ReportLayout;

// Lays a layout and its data out on pages. Page 1 opens with the report heading, every page
// with the page heading; group headings and footers frame the rows of each group; the report
// footer follows the last row; the page footer closes every page at its bottom. A section that
// does not fit below what the page holds goes to the next page (a roll page never breaks).
// Labels' caption codes become their texts: "%D" the long date, "%d" the short date, "%T"
// the time (all from the clock), "%p" the page number, "%P" the number of pages, "%i" the
// layout's title.
class ReportRenderer {
public:
    static ReportDocument render(const ReportLayout& layout, const Clock& clock);
    // The same pages, only their breaks worked out now: each page is laid out when it is
    // painted, so a report of twenty thousand pages opens at once and stays small.
    static ReportDocument renderPaged(const ReportLayout& layout, const Clock& clock);

    // The caption codes' forms: "Thursday, May 9, 2024", "09/05/2024", "10:00:00".
    static QString longDate(const QDate& date);
    static QString shortDate(const QDate& date);
    static QString time(const QTime& time);
};
