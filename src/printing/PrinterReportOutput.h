#pragma once

#include "printing/ReportOutput.h"

// Prints on a printer without a dialog, and prints what it is asked to show as well.
class PrinterReportOutput final : public ReportOutput {
public:
    // An empty name is the system's default printer.
    explicit PrinterReportOutput(QString printerName = {}) : printerName(std::move(printerName)) {}
    void show(const ReportDocument& document) override;
    bool print(const ReportDocument& document) override;

private:
    QString printerName;
};
