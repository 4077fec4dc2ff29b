#pragma once

class QPagedPaintDevice;
struct PageText;

// Paints a page printout on a printer or a PDF writer: the page size in twips, each line
// in its font (a fixed-pitch face where the named one is missing), a line height apart,
// each page where the printout says it begins.
class PageTextRenderer {
public:
    // False when the device could not be painted on.
    static bool render(const PageText& page, QPagedPaintDevice& device);
};
