#pragma once

#include "printing/ReportDocument.h"

// Where a finished report goes. A window either shows it (a preview that can print it and
// export it as PDF) or prints it at once without a printer dialog, every page. The screen
// output lives with the widgets; `PdfReportOutput` writes a file; tests record.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual void show(const ReportDocument& document) = 0;
    // False when nothing could be printed (no printer); the caller goes on regardless.
    virtual bool print(const ReportDocument& document) = 0;
};
