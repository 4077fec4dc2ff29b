#include "widgets/ReportPreviewWindow.h"

#include "printing/ReportPainter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr double ScreenDotsPerInch = 96;
}

ReportPreviewWindow::ReportPreviewWindow(ReportDocument document, QWidget* parent)
    : QWidget(parent, Qt::Window), shown(std::move(document)) {
    setWindowTitle(shown.title.isEmpty() ? shown.name : shown.title);
    auto* outer = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("&Print", this);
    auto* pdf = new QPushButton("Export &PDF", this);
    auto* zoomIn = new QPushButton("Zoom &In", this);
    auto* zoomOut = new QPushButton("Zoom &Out", this);
    auto* close = new QPushButton("&Close", this);
    status = new QLabel(this);
    for (QPushButton* button : {print, pdf, zoomIn, zoomOut, close})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(status);
    outer->addLayout(buttons);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* pages = new QWidget(scroll);
    pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setSpacing(12);
    scroll->setWidget(pages);
    outer->addWidget(scroll, 1);

    connect(print, &QPushButton::clicked, this, &ReportPreviewWindow::askAndPrint);
    connect(pdf, &QPushButton::clicked, this, &ReportPreviewWindow::askAndExport);
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoomFactor * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoomFactor / 1.25); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    choosePdfPath = [this] {
        return QFileDialog::getSaveFileName(this, "Export PDF", shown.name + ".pdf",
                                            "PDF files (*.pdf)");
    };
    showPages();
    resize(900, 700);
}

void ReportPreviewWindow::setZoom(double factor) {
    zoomFactor = std::clamp(factor, 0.25, 4.0);
    showPages();
}

void ReportPreviewWindow::showPages() {
    for (QLabel* label : pageLabels)
        delete label;
    pageLabels.clear();
    for (int page = 1; page <= shown.pageCount; ++page) {
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(
            ReportPainter::pageImage(shown, page, ScreenDotsPerInch * zoomFactor)));
        label->setAlignment(Qt::AlignHCenter);
        pagesLayout->addWidget(label, 0, Qt::AlignHCenter);
        pageLabels << label;
    }
    status->setText(QString("%1 page(s), %2%").arg(shown.pageCount).arg(qRound(zoomFactor * 100)));
}

bool ReportPreviewWindow::exportPdf(const QString& path) {
    return ReportPainter::writePdf(shown, path);
}

bool ReportPreviewWindow::printOn(QPrinter& printer) {
    return ReportPainter::print(shown, printer);
}

void ReportPreviewWindow::askAndPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void ReportPreviewWindow::askAndExport() {
    const QString path = choosePdfPath ? choosePdfPath() : QString();
    if (!path.isEmpty())
        exportPdf(path);
}
