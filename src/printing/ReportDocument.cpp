/*
 * Lists one page's drawn texts in reading order, so that a test can compare a page as words rather
 * than pixels.
 */
#include "printing/ReportDocument.h"

#include <algorithm>

QStringList ReportDocument::textsOnPage(int page) const {
    QList<ReportItem> found;
    for (const ReportItem& item : onPage(page))
        if (item.control.size() > 0 && !item.text.isEmpty())
            found << item;
    // The stable sort keeps drawing order for items at the same top and left.
    std::stable_sort(found.begin(), found.end(), [](const ReportItem& a, const ReportItem& b) {
        return a.box.top() != b.box.top() ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const ReportItem& item : found)
        texts << item.text;
    return texts;
}
