#pragma once

#include "printing/ReportColumn.h"

#include <QList>
#include <optional>

struct ReportResult;

// Sizes a report's printed columns from what they print. Every number and date column is at
// least as wide as its widest value (its total included) and every column as its heading, each
// with a gutter, the room taken from columns that have more than they need; where the page is
// too narrow for that the whole table prints in a smaller font. Texts longer than their
// column are left to the renderer, which narrows them one by one. Columns that already fit
// keep their widths, so a report that printed well prints as before.
class ReportColumnFit {
public:
    // The columns with their widths in twips of `contentWidth` and their font size, or none
    // when every column already fits as it is.
    static std::optional<QList<ReportColumn>> fitted(const ReportResult& rows, int contentWidth);
};
