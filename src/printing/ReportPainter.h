#pragma once

#include "printing/ReportDocument.h"

#include <QImage>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Paints a laid-out report: the one drawing routine behind the PDF file, the printer and
// the preview's page images, so that all three show the same pages.
class ReportPainter {
public:
    // Paints one page (counted from 1); the painter's origin is the page's top-left corner and
    // its device's logical resolution turns twips into dots.
    static void paintPage(QPainter& painter, const ReportDocument& document, int page);

    // Gives the device the document's page size without margins, then paints every page.
    // False when painting could not begin (no such printer, a file that cannot be written).
    static bool paint(const ReportDocument& document, QPagedPaintDevice& device);

    static bool writePdf(const ReportDocument& document, const QString& path);
    // Every page on the printer as it is set up, without a dialog.
    static bool print(const ReportDocument& document, QPrinter& printer);
    // Every page on the named printer (the default printer when the name is empty).
    static bool printTo(const ReportDocument& document, const QString& printerName);

    // One page as a white image at `dotsPerInch`, for the preview.
    static QImage pageImage(const ReportDocument& document, int page, double dotsPerInch);
};
