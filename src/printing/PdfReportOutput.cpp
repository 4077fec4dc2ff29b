/*
 * Showing and printing both write the PDF; show drops whether the write succeeded.
 */
#include "printing/PdfReportOutput.h"

#include "printing/ReportPainter.h"

void PdfReportOutput::show(const ReportDocument& document) {
    print(document);
}

bool PdfReportOutput::print(const ReportDocument& document) {
    return ReportPainter::writePdf(document, path);
}
