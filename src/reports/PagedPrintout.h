#pragma once

#include "printing/PageText.h"
#include "printing/TextPage.h"

#include <functional>

// A page printout in the printer's draft font whose rows run over pages of a fixed height:
// the first page opens with the report's head, every later page with the page head the
// printout gives for its number, and a block of lines (a row with its rule, a total) is never
// split between two pages. A page too short for a head and one block still takes them.
class PagedPrintout {
public:
    static constexpr const char* Font = "draft 10cpi";
    static constexpr int FontSize = 10;
    static constexpr int WidthTwips = 12000;
    static constexpr int LineTwips = 200;
    // Where the printer's paper sets the page: A4.
    static constexpr int PaperTwips = 16838;

    using PageHead = std::function<void(TextPage& head, int page)>;

    PagedPrintout(int pageHeightTwips, const TextPage& reportHead, PageHead pageHead);

    void keep(const TextPage& block);
    int pageNumber() const { return page; }
    // The printout, its height that of a page, or of its longest page where a page overflows.
    PageText finish() const;

private:
    void add(const TextPage& lines);

    int heightTwips;
    int linesPerPage;
    PageHead laterHead;
    PageText text;
    int page = 1;
    int used = 0;      // lines on the current page
    int headLines = 0; // of them, its head's
    int longest = 0;
};
