/*
 * Lays text lines out over pages of a fixed height. Blocks stay whole, and every page after the
 * first opens with a fresh head.
 */
#include "reports/PagedPrintout.h"

#include <algorithm>

// There is at least one line per page, even when the height is less than one line's twips. The
// report head's lines count as the first page's head.
PagedPrintout::PagedPrintout(int pageHeightTwips, const TextPage& reportHead, PageHead pageHead)
    : heightTwips(pageHeightTwips), linesPerPage(std::max(1, pageHeightTwips / LineTwips)),
      laterHead(std::move(pageHead)) {
    text.widthTwips = WidthTwips;
    text.lineTwips = LineTwips;
    add(reportHead);
    headLines = used;
}

void PagedPrintout::add(const TextPage& lines) {
    for (int i = 0; i < lines.lineCount(); ++i)
        text.add(lines.lineAt(i).text(), Font, FontSize);
    used += lines.lineCount();
    longest = std::max(longest, used);
}

void PagedPrintout::keep(const TextPage& block) {
    // A page breaks only when the block would overflow and the page already holds more than its
    // head. An oversize block therefore goes under the head and never forces page after empty
    // page.
    if (used + block.lineCount() > linesPerPage && used > headLines) {
        ++page;
        text.newPage();
        used = 0;
        TextPage head;
        laterHead(head, page);
        add(head);
        headLines = used;
    }
    add(block);
}

PageText PagedPrintout::finish() const {
    PageText made = text;
    made.heightTwips = std::max(heightTwips, longest * LineTwips);
    return made;
}
