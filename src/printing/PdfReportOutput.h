#pragma once

#include "printing/ReportOutput.h"

// Writes every report, shown or printed, to one PDF file (the newest replaces the last):
// for runs without a screen or a printer.
class PdfReportOutput final : public ReportOutput {
public:
    explicit PdfReportOutput(QString path) : path(std::move(path)) {}
    void show(const ReportDocument& document) override;
    bool print(const ReportDocument& document) override;

private:
    QString path;
};
