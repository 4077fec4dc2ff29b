/*
 * Showing and printing both send the report to the named printer; show drops the result.
 */
#include "printing/PrinterReportOutput.h"

#include "printing/ReportPainter.h"

void PrinterReportOutput::show(const ReportDocument& document) {
    print(document);
}

bool PrinterReportOutput::print(const ReportDocument& document) {
    return ReportPainter::printTo(document, printerName);
}
