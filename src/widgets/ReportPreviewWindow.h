#pragma once

#include "printing/ReportDocument.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class ReportPageView;
class ReportPaintJob;

// A report on screen, page under page, with "&Print" (through the printer dialog),
// "Export &PDF", zoom and "&Close". The pages are the painter's own images of the laid-out
// report, each painted as it comes into sight, so the screen shows what the printer and the
// PDF get and a long report opens at once. Printing and the PDF run on a thread of their own
// with their progress and "&Stop".
class ReportPreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreviewWindow(ReportDocument document, QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    const ReportDocument& document() const;
    int pageCount() const { return document().pageCount; }
    double zoom() const;
    void setZoom(double factor);
    ReportPageView* pages() const { return view; }

    // Starts writing the PDF; `painted` tells when it has ended.
    void exportPdf(const QString& path);
    void printOn(std::unique_ptr<QPrinter> printer);
    bool painting() const;

    // Where "Export &PDF" asks for the file name; a file dialog unless a test replaces it.
    // An empty name cancels.
    void setPdfPathChooser(std::function<QString()> chooser) { choosePdfPath = std::move(chooser); }

Q_SIGNALS:
    // A PDF or a printout has ended: whole, stopped or failed (said on the status line).
    void painted(bool whole);

private:
    void showStatus();
    void askAndPrint();
    void askAndExport();
    void startPainting(std::unique_ptr<ReportPaintJob> job, const QString& where,
                       const QString& failure);

    ReportPageView* view = nullptr;
    QLabel* status = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* stopButton = nullptr;
    QList<QPushButton*> paintButtons;
    std::unique_ptr<ReportPaintJob> job;
    std::function<QString()> choosePdfPath;
};
