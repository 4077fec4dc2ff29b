/*
 * show opens a new preview window for each document, remembered in last while it stays open; print
 * paints straight to the named printer.
 */
#include "widgets/ScreenReportOutput.h"

#include "printing/ReportPainter.h"
#include "widgets/ReportPreviewWindow.h"

void ScreenReportOutput::show(const ReportDocument& document) {
    auto* window = new ReportPreviewWindow(document, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    last = window;
}

bool ScreenReportOutput::print(const ReportDocument& document) {
    return ReportPainter::printTo(document, printerName);
}
