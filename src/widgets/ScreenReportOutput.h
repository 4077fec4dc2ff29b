#pragma once

#include "printing/ReportOutput.h"

#include <QPointer>
#include <QWidget>

class ReportPreviewWindow;

// The program's report output: a report shown opens a preview window of its own (closed by
// the user, deleted on close); a report printed goes to the printer without a dialog.
class ScreenReportOutput final : public ReportOutput {
public:
    // An empty printer name is the system's default printer.
    explicit ScreenReportOutput(QWidget* parent = nullptr, QString printerName = {})
        : parent(parent), printerName(std::move(printerName)) {}

    void show(const ReportDocument& document) override;
    bool print(const ReportDocument& document) override;

    // The preview opened last, while it is open.
    ReportPreviewWindow* lastPreview() const { return last; }

private:
    QPointer<QWidget> parent;
    QString printerName;
    QPointer<ReportPreviewWindow> last;
};
