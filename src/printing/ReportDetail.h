#pragma once

#include "printing/ReportColumn.h"

#include <QList>
#include <QRect>

class ReportLayout;

// The part of a layout that the report's columns give: a row of column headings at the foot
// of the page heading ("Section2", labels `Head1`...), one field per column in the detail
// ("Section1", `Field1`...), and under each totalled column its total at the top of the
// report footer ("Section5", `Total1`...; the number is the column's, or the column's
// `totalName`), on its first `TotalsHeight` twips: a layout puts its own footer captions below
// that, or on the totals' row left of the first total. The columns share the page's width in
// proportion to their widths, so a layout only places its own captions. The fields and totals
// take the data in the columns' order: the layout's data is `ReportResult::shownData`.
class ReportDetail {
public:
    static constexpr int RowHeight = 280;
    static constexpr int HeadingHeight = 320;
    static constexpr int TotalsHeight = 360;

    static void generate(ReportLayout& layout, const QList<ReportColumn>& columns);
    // Where each column prints, across the page's content width, `height` high.
    static QList<QRect> columnBoxes(const QList<ReportColumn>& columns, int contentWidth,
                                    int top = 0, int height = RowHeight);
    // The left edge of the first totalled column: where a footer's "Total" caption ends.
    static int firstTotalLeft(const QList<ReportColumn>& columns, int contentWidth);
};
