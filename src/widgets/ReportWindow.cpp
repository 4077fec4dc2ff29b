/*
 * Shows one report. The constructor builds the parameter bar, the grid, a status row and the
 * buttons. refresh starts a ReportRead, whose done and failed signals land in rowsRead and
 * readFailed, which set shownRows. Preview, Print and the two exports build a ReportDocument from
 * shownRows and readParameters. Print and the PDF export go through startPainting, which owns a
 * ReportPaintJob and reports its end through painted. Every action checks reading() and painting()
 * first, so a read, a painting or an export never overlaps another, and setBusy disables the four
 * action buttons while a read or a painting runs.
 */
#include "widgets/ReportWindow.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "printing/PdfReportOutput.h"
#include "printing/ReportCsv.h"
#include "printing/ReportPainter.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportPaintJob.h"
#include "widgets/ReportParameterBar.h"
#include "widgets/ReportRead.h"
#include "widgets/ReturnToOpener.h"
#include "widgets/ScreenReportOutput.h"
#include "widgets/WindowFrame.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Used as the title of the save dialog and of every export or painting failure message, the
// printer's included.
const QString ExportTitle = QStringLiteral("Export");

} // namespace

ReportWindow::ReportWindow(Session& session, ReportDescription description,
                           ReportParameters parameters, QWidget* parent)
    : QWidget(parent), session(session), shownReport(std::move(description)) {
    // Deleting the window on close also deletes the read and the paint job it owns through its
    // unique_ptrs.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(shownReport.titleFor(parameters));
    auto* column = new QVBoxLayout(this);

    // This connection is used only to set up the bar. The constructor starts no read; open and
    // refresh do.
    const Database db(session);
    bar = new ReportParameterBar(shownReport.asks, db, this);
    bar->setToday(session.clock().today());
    bar->setValues(parameters);
    // A date typed digit by digit changes the bar at every key: read once the typing rests.
    barRest = new QTimer(this);
    barRest->setSingleShot(true);
    barRest->setInterval(RestMs);
    connect(barRest, &QTimer::timeout, this, [this] { refresh(); });
    // Each change restarts the single-shot timer. Four digits typed 100 ms apart therefore give
    // one read, 300 ms after the last key.
    connect(bar, &ReportParameterBar::changed, barRest, qOverload<>(&QTimer::start));
    column->addWidget(bar);

    table = new ReportGrid(this);
    column->addWidget(table, 1);

    auto* statusRow = new QHBoxLayout;
    status = new QLabel(this);
    busyBar = new QProgressBar(this);
    // A 0..0 range makes the bar a busy indicator with no end. startPainting later gives it a
    // range in pages.
    busyBar->setRange(0, 0);
    busyBar->setMaximumWidth(200);
    stopButton = new QPushButton(QStringLiteral("&Stop"), this);
    connect(stopButton, &QPushButton::clicked, this, [this] { stop(); });
    statusRow->addWidget(status, 1);
    statusRow->addWidget(busyBar);
    statusRow->addWidget(stopButton);
    column->addLayout(statusRow);

    buildButtons();
    emptyRows();
    // Nothing to print until a read has ended.
    setBusy(true);
    // setBusy(true) also showed the bar and Stop; hiding them leaves only the buttons disabled,
    // and refresh shows them again.
    busyBar->hide();
    stopButton->hide();
    auto* refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refreshKey, &QShortcut::activated, this, [this] { refresh(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, [this] { WindowFrame::close(this); });
    resize(1000, 600);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::buildButtons() {
    auto* buttons = new QHBoxLayout;
    previewButton = new QPushButton(QStringLiteral("Pre&view"), this);
    printButton = new QPushButton(QStringLiteral("&Print"), this);
    pdfButton = new QPushButton(QStringLiteral("Export P&DF"), this);
    csvButton = new QPushButton(QStringLiteral("Export &CSV"), this);
    auto* closeButton = new QPushButton(QStringLiteral("C&lose"), this);
    // Enter presses Preview. After the first read of a window made by open, focus is moved onto
    // it.
    previewButton->setDefault(true);
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QPushButton::clicked, this, [this] {
        // An empty path from askPath means the user cancelled, so nothing is exported.
        const QString path = askPath(QStringLiteral("pdf"));
        if (!path.isEmpty())
            exportPdf(path);
    });
    connect(csvButton, &QPushButton::clicked, this, [this] {
        const QString path = askPath(QStringLiteral("csv"));
        if (!path.isEmpty())
            exportCsv(path);
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    buttons->addStretch(1);
    for (QPushButton* button : {previewButton, printButton, pdfButton, csvButton, closeButton})
        buttons->addWidget(button);
    // Needs the QVBoxLayout that the constructor set on the window before calling this, or the
    // cast goes wrong.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

ReportWindow* ReportWindow::open(QWidget* from, Session& session, ReportDescription description,
                                 ReportParameters parameters) {
    QMdiArea* area = WindowFrame::workAreaOf(from);
    auto* window =
        new ReportWindow(session, std::move(description), parameters, area ? nullptr : from);
    if (area) {
        // The window it was opened from comes back when it closes.
        QMdiSubWindow* opener = ReturnToOpener::frameOf(from);
        if (!opener)
            opener = area->activeSubWindow();
        QMdiSubWindow* sub = area->addSubWindow(window);
        // The frame is deleted when it closes, together with the window inside it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        ReturnToOpener::install(sub, opener);
        sub->showMaximized();
    } else {
        window->setWindowFlag(Qt::Window);
        window->show();
    }
    // Only a window opened here moves focus to Preview, and only after its first read.
    window->focusPreviewWhenRead = true;
    window->refresh();
    return window;
}

ReportParameters ReportWindow::parameters() const {
    return bar->values();
}

bool ReportWindow::reading() const {
    // running() stays true until the outcome has been handled on this thread, so the buttons stay
    // guarded until then.
    return currentRead && currentRead->running();
}

void ReportWindow::showWith(const ReportParameters& parameters) {
    bar->setValues(parameters);
    refresh();
}

void ReportWindow::refresh() {
    // The pending timer is stopped so that a change still waiting does not start a second read.
    barRest->stop();
    // The parameters are kept as they were when the read started. Preview, Print and the PDF
    // export use them, not edits made to the bar since.
    readParameters = bar->values();
    setWindowTitle(shownReport.titleFor(readParameters));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(windowTitle());
    // Replacing the previous read deletes it, and its destructor stops it and waits for its
    // thread. Its outcome is then never delivered.
    currentRead = std::make_unique<ReportRead>(session, shownReport, readParameters);
    connect(currentRead.get(), &ReportRead::done, this, &ReportWindow::rowsRead);
    connect(currentRead.get(), &ReportRead::failed, this, &ReportWindow::readFailed);
    emptyRows();
    setBusy(true);
    status->setText(QStringLiteral("Reading the rows..."));
    currentRead->start();
}

void ReportWindow::stop() {
    if (painting()) {
        // A painting is stopped first. Its end is reported later through the job's finished
        // signal, not here.
        paintJob->stop();
        return;
    }
    if (!reading())
        return;
    // A read is dropped at once by deleting it, which waits for the reading thread.
    currentRead.reset();
    emptyRows();
    setBusy(false);
    status->setText(QStringLiteral("Stopped: no rows read."));
}

// The report without rows: its headings show, and it prints empty.
void ReportWindow::emptyRows() {
    // An empty table with the report's columns, so the grid keeps its headings and Preview or
    // Print produce an empty report.
    shownRows = ReportResult::ofTable(shownReport.columns, ReportTable());
    table->showRows(shownRows);
}

void ReportWindow::rowsRead(const ReportResult& rows) {
    shownRows = rows;
    table->showRows(rows);
    setBusy(false);
    if (focusPreviewWhenRead) {
        focusPreviewWhenRead = false;
        previewButton->setFocus();
    }
    // For example, 1 gives "1 row" and 0 gives "0 rows".
    status->setText(rows.rowCount() == 1 ? QStringLiteral("1 row")
                                         : QString("%1 rows").arg(rows.rowCount()));
    Q_EMIT readDone();
}

void ReportWindow::readFailed(const QString& cause) {
    emptyRows();
    setBusy(false);
    status->setText(cause);
    // The cause goes on the status line and into a message. readDone follows the message call.
    session.prompter().message(cause, windowTitle(), Prompter::Icon::Warning,
                               Prompter::Buttons::Ok);
    Q_EMIT readDone();
}

void ReportWindow::setBusy(bool busy) {
    // Resets the bar to a busy indicator, undoing the page range that an earlier painting left on
    // it.
    busyBar->setRange(0, 0);
    busyBar->setVisible(busy);
    stopButton->setVisible(busy);
    for (QPushButton* button : {previewButton, printButton, pdfButton, csvButton})
        button->setEnabled(!busy);
}

ReportOutput& ReportWindow::output() {
    // A recording set by a test takes precedence. Otherwise the screen output is created on first
    // use and kept for the window's lifetime.
    if (outputRef)
        return *outputRef;
    if (!screenOutput)
        screenOutput = std::make_unique<ScreenReportOutput>(this);
    return *screenOutput;
}

QString ReportWindow::askPath(const QString& suffix) {
    if (choosePath)
        return choosePath(suffix);
    // The suggested name is the report's name plus the suffix: a report named "Sales" exporting
    // "pdf" suggests "Sales.pdf".
    const QString name = shownReport.name + "." + suffix;
    const QString filter = suffix == QLatin1String("csv") ? QStringLiteral("Spreadsheet (*.csv)")
                                                          : QStringLiteral("PDF (*.pdf)");
    return QFileDialog::getSaveFileName(this, ExportTitle, name, filter);
}

void ReportWindow::preview() {
    if (reading() || painting())
        return;
    try {
        // Building the document may query the database. An SqlError is shown as a message and
        // nothing opens.
        output().show(
            shownReport.document(Database(session), readParameters, shownRows, session.clock()));
    } catch (const SqlError& error) {
        session.prompter().message(FailureCause::of(error), windowTitle(), Prompter::Icon::Warning,
                                   Prompter::Buttons::Ok);
    }
}

void ReportWindow::print() {
    if (reading() || painting())
        return;
    const QString noPrinter =
        QStringLiteral("The report was not printed: no printer is ready on this computer.");
    try {
        ReportDocument document =
            shownReport.document(Database(session), readParameters, shownRows, session.clock());
        if (outputRef) {
            // A recording prints at once on this thread. A false result is reported as the
            // no-printer message.
            if (!outputRef->print(document))
                session.prompter().message(noPrinter, windowTitle(), Prompter::Icon::Warning,
                                           Prompter::Buttons::Ok);
            return;
        }
        // Otherwise printing runs as a paint job. Its end arrives through finished, and noPrinter
        // is the text shown when it fails.
        startPainting(ReportPaintJob::printer(std::move(document), QString()),
                      QStringLiteral("the printer"), noPrinter);
    } catch (const SqlError& error) {
        session.prompter().message(FailureCause::of(error), windowTitle(), Prompter::Icon::Warning,
                                   Prompter::Buttons::Ok);
    }
}

bool ReportWindow::exportPdf(const QString& path) {
    if (reading() || painting())
        return false;
    try {
        startPainting(ReportPaintJob::pdf(shownReport.document(Database(session), readParameters,
                                                               shownRows, session.clock()),
                                          path),
                      path, QString("The file %1 could not be written.").arg(path));
        // True means the job has started, not that the file is written; painted reports the end.
        return true;
    } catch (const SqlError& error) {
        session.prompter().message(FailureCause::of(error), ExportTitle, Prompter::Icon::Warning,
                                   Prompter::Buttons::Ok);
    }
    return false;
}

bool ReportWindow::painting() const {
    return paintJob && paintJob->running();
}

void ReportWindow::startPainting(std::unique_ptr<ReportPaintJob> job, const QString& where,
                                 const QString& failure) {
    paintJob = std::move(job);
    setBusy(true);
    // The maximum is at least 1, so a zero-page document gives a 0..1 range rather than 0..0,
    // which would turn the bar back into a busy indicator.
    busyBar->setRange(0, std::max(1, paintJob->pageCount()));
    busyBar->setValue(0);
    status->setText(QString("Writing %1 page(s) to %2...").arg(paintJob->pageCount()).arg(where));
    connect(paintJob.get(), &ReportPaintJob::progressed, this, [this, where](int page, int pages) {
        busyBar->setValue(page);
        status->setText(QString("Writing page %1 of %2 to %3...").arg(page).arg(pages).arg(where));
    });
    connect(paintJob.get(), &ReportPaintJob::finished, this,
            [this, where, failure](ReportPaintJob::Outcome end) {
                setBusy(false);
                // Only Done counts as whole. Stopped and any other outcome emit painted(false).
                const bool whole = end == ReportPaintJob::Outcome::Done;
                if (whole) {
                    status->setText(QString("Written to %1.").arg(where));
                } else if (end == ReportPaintJob::Outcome::Stopped) {
                    status->setText(QString("Stopped: nothing was written to %1.").arg(where));
                } else {
                    // The caller's failure text, for example noPrinter when printing, goes on the
                    // status line and into a message.
                    status->setText(failure);
                    session.prompter().message(failure, ExportTitle, Prompter::Icon::Warning,
                                               Prompter::Buttons::Ok);
                }
                Q_EMIT painted(whole);
            });
    // The job starts only after both connections are made, so no progress or end signal can be
    // missed.
    paintJob->start();
}

bool ReportWindow::exportCsv(const QString& path) {
    if (reading() || painting())
        return false;
    // Written synchronously on this thread. An empty result means success; any other text is the
    // failure to show.
    const QString failure = ReportCsv::write(shownRows, path);
    if (failure.isEmpty())
        return true;
    session.prompter().message(failure, ExportTitle, Prompter::Icon::Warning,
                               Prompter::Buttons::Ok);
    return false;
}
