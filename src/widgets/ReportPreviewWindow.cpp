/*
 * A top-level window that shows a ReportDocument in a ReportPageView and lets the user zoom, print
 * or export a PDF. Printing and exporting both go through startPainting, which holds one
 * ReportPaintJob at a time, disables the print and PDF buttons, shows a progress bar and a stop
 * button, restores them when the job's finished arrives, and then emits `painted` with whether the
 * job completed. showStatus shows the page in sight and the zoom, but writes nothing while a job
 * runs, so the job's text stays. The PDF path comes from choosePdfPath, by default a save dialog.
 */
#include "widgets/ReportPreviewWindow.h"

#include "widgets/ReportPageView.h"
#include "widgets/ReportPaintJob.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

ReportPreviewWindow::ReportPreviewWindow(ReportDocument document, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    // The title, or the name when the title is empty.
    setWindowTitle(document.title.isEmpty() ? document.name : document.title);
    auto* outer = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("&Print", this);
    auto* pdf = new QPushButton("Export &PDF", this);
    auto* zoomIn = new QPushButton("Zoom &In", this);
    auto* zoomOut = new QPushButton("Zoom &Out", this);
    auto* close = new QPushButton("&Close", this);
    status = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setMaximumWidth(200);
    progress->hide();
    stopButton = new QPushButton("&Stop", this);
    stopButton->hide();
    // Only these two are disabled while a job runs; zoom and close stay usable.
    paintButtons = {print, pdf};
    for (QPushButton* button : {print, pdf, zoomIn, zoomOut, close})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(status);
    buttons->addWidget(progress);
    buttons->addWidget(stopButton);
    outer->addLayout(buttons);

    view = new ReportPageView(this);
    // The view owns the document from here; document() reads it back from the view.
    view->setDocument(std::move(document));
    outer->addWidget(view, 1);
    // Scrolling changes the page in sight, so the status follows it.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showStatus(); });

    connect(print, &QPushButton::clicked, this, &ReportPreviewWindow::askAndPrint);
    connect(pdf, &QPushButton::clicked, this, &ReportPreviewWindow::askAndExport);
    // Each step is a quarter larger or smaller; the view keeps the result between 0.25 and 4.
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(zoom() * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(zoom() / 1.25); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(stopButton, &QPushButton::clicked, this, [this] {
        if (job)
            job->stop();
    });

    // Held as a function so it can be replaced; askAndExport treats an empty path as cancelled.
    choosePdfPath = [this] {
        return QFileDialog::getSaveFileName(this, "Export PDF", this->document().name + ".pdf",
                                            "PDF files (*.pdf)");
    };
    showStatus();
    resize(900, 700);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

const ReportDocument& ReportPreviewWindow::document() const {
    return view->document();
}

double ReportPreviewWindow::zoom() const {
    return view->zoom();
}

void ReportPreviewWindow::setZoom(double factor) {
    view->setZoom(factor);
    showStatus();
}

void ReportPreviewWindow::showStatus() {
    if (painting())
        return;
    const auto [first, last] = view->pagesInSight();
    status->setText(
        QString("Page %1 of %2, %3%").arg(first).arg(pageCount()).arg(qRound(zoom() * 100)));
    (void)last;
}

bool ReportPreviewWindow::painting() const {
    return job && job->running();
}

void ReportPreviewWindow::exportPdf(const QString& path) {
    // The job takes its own copy of the document by value, so the view goes on showing it while
    // painting runs.
    startPainting(ReportPaintJob::pdf(document(), path), path,
                  QString("The file %1 could not be written.").arg(path));
}

void ReportPreviewWindow::printOn(std::unique_ptr<QPrinter> printer) {
    startPainting(ReportPaintJob::printer(document(), std::move(printer)),
                  QStringLiteral("the printer"),
                  QStringLiteral("The report was not printed: the printer is not ready."));
}

void ReportPreviewWindow::startPainting(std::unique_ptr<ReportPaintJob> started,
                                        const QString& what, const QString& failure) {
    // A request while a job runs is dropped, and the job passed in is destroyed unstarted.
    if (painting())
        return;
    job = std::move(started);
    for (QPushButton* button : paintButtons)
        button->setEnabled(false);
    // A maximum of at least 1, so a document without pages still gets a range and not a busy bar.
    progress->setRange(0, std::max(1, pageCount()));
    progress->setValue(0);
    progress->show();
    stopButton->show();
    status->setText(QString("Writing to %1...").arg(what));
    // The page number becomes the bar's value directly.
    connect(job.get(), &ReportPaintJob::progressed, progress, &QProgressBar::setValue);
    connect(job.get(), &ReportPaintJob::finished, this,
            [this, what, failure](ReportPaintJob::Outcome end) {
                progress->hide();
                stopButton->hide();
                for (QPushButton* button : paintButtons)
                    button->setEnabled(true);
                // painting() is already false here, because the job cleared `active` before
                // emitting, so showStatus writes; a stopped or failed end then overwrites its
                // text.
                showStatus();
                if (end == ReportPaintJob::Outcome::Stopped)
                    status->setText(QString("Stopped: nothing was written to %1.").arg(what));
                else if (end == ReportPaintJob::Outcome::Failed)
                    status->setText(failure);
                // Emitted only after the buttons and status are back.
                Q_EMIT painted(end == ReportPaintJob::Outcome::Done);
            });
    job->start();
}

void ReportPreviewWindow::askAndPrint() {
    // HighResolution sets the printer to its device's resolution rather than the screen's.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    // The dialog offers no page range.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        printOn(std::move(printer));
}

void ReportPreviewWindow::askAndExport() {
    // With no function set the path is empty and nothing is exported.
    const QString path = choosePdfPath ? choosePdfPath() : QString();
    if (!path.isEmpty())
        exportPdf(path);
}
