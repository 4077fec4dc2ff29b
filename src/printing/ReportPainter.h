#pragma once

#include "printing/ReportDocument.h"

#include <QImage>
#include <QList>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Paints a laid-out report: the one drawing routine behind the PDF file, the printer and
// the preview's page images, so that all three show the same pages.
class ReportPainter {
public:
    // Told after each page is painted, with the number of pages; false stops the painting.
    using PageDone = std::function<bool(int page, int pages)>;

    // Paints one page (counted from 1); the painter's origin is the page's top-left corner and
    // its device's logical resolution turns twips into dots.
    static void paintPage(QPainter& painter, const ReportDocument& document, int page);

    // Gives the device the document's page size without margins, then paints every page.
    // False when painting could not begin (no such printer, a file that cannot be written) or
    // `done` stopped it.
    static bool paint(const ReportDocument& document, QPagedPaintDevice& device,
                      const PageDone& done = {});

    // The file is written under a name of its own and takes `path` only once whole, so a
    // stopped or failed export leaves nothing under `path`.
    static bool writePdf(const ReportDocument& document, const QString& path,
                         const PageDone& done = {});
    // Every page on the printer as it is set up, without a dialog.
    static bool print(const ReportDocument& document, QPrinter& printer, const PageDone& done = {});
    // Every page on the named printer (the default printer when the name is empty).
    static bool printTo(const ReportDocument& document, const QString& printerName,
                        const PageDone& done = {});

    // One page as a white image at `dotsPerInch`, for the preview.
    static QImage pageImage(const ReportDocument& document, int page, double dotsPerInch);

private:
    static void paintItems(QPainter& painter, const QList<ReportItem>& items);
};
