#pragma once

#include "printing/ReportLayout.h"

// The frame the account statements share on A4. The report heading holds the title label
// `LbTitle` first and then the three heading lines `LbComp`, `LbAdd`, `LbTel` (its second,
// third and fourth controls, where the heading routine by position puts the shop's name,
// address and telephone), then as many caption lines as the layout asks for; the page footer
// holds the date and the page numbers. A layout adds its captions with `caption`; its column
// headings, detail and totals come from its report's columns.
class StatementFrame {
public:
    static constexpr int Width = 10466; // A4 less two half-inch margins
    static constexpr int LineHeight = 300;

    static ReportLayout make(const QString& name, const QString& title, int captionLines);
    // A label on caption line `line` (0 the first) of the report heading, `left` twips in.
    static ReportControl& caption(ReportLayout& layout, int line, const QString& name,
                                  const QString& text, int left = 0, int width = Width);
    // A footer label under the totals row.
    static ReportControl& footer(ReportLayout& layout, const QString& name, const QString& text);
};
