#pragma once

#include "printing/ReportDocument.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPrinter;
class QVBoxLayout;

// A report on screen, page under page, with "&Print" (through the printer dialog),
// "Export &PDF", zoom and "&Close". The pages are the painter's own images of the laid-out
// report, so the screen shows what the printer and the PDF get.
class ReportPreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreviewWindow(ReportDocument document, QWidget* parent = nullptr);

    const ReportDocument& document() const { return shown; }
    int pageCount() const { return shown.pageCount; }
    double zoom() const { return zoomFactor; }
    void setZoom(double factor);

    bool exportPdf(const QString& path);
    bool printOn(QPrinter& printer);

    // Where "Export &PDF" asks for the file name; a file dialog unless a test replaces it.
    // An empty name cancels.
    void setPdfPathChooser(std::function<QString()> chooser) { choosePdfPath = std::move(chooser); }

private:
    void showPages();
    void askAndPrint();
    void askAndExport();

    ReportDocument shown;
    double zoomFactor = 1.0;
    QVBoxLayout* pagesLayout = nullptr;
    QList<QLabel*> pageLabels;
    QLabel* status = nullptr;
    std::function<QString()> choosePdfPath;
};
