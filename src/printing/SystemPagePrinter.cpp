/*
 * Finds the named or default printer and hands the page to PageTextRenderer on a high-resolution
 * QPrinter, keeping an error text for a missing printer or a failed print.
 */
#include "printing/SystemPagePrinter.h"

#include "printing/PageTextRenderer.h"

#include <QPrinter>
#include <QPrinterInfo>

bool SystemPagePrinter::print(const PageText& page) {
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        lastError = name.isEmpty() ? QString("There is no printer.")
                                   : "The printer " + name + " is not installed.";
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!PageTextRenderer::render(page, printer)) {
        lastError = "The printer " + info.printerName() + " could not print.";
        return false;
    }
    // Cleared on success, so error() describes only the latest call.
    lastError.clear();
    return true;
}
