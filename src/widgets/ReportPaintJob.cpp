/*
 * Runs one of three ReportPainter calls (a PDF file, a named printer, or a QPrinter from a dialog)
 * on a QThread, the call held as a Work function. The worker hands the painter a callback that
 * posts progress and returns false once `stopped` is set, which is how stop reaches the painter.
 * Progress and the end go back through queued invokeMethod calls on the job, so `progressed` and
 * `finished` are emitted on the job's own thread. start creates the thread, and the destructor
 * sets `stopped` and waits for it.
 */
#include "widgets/ReportPaintJob.h"

#include "printing/ReportPainter.h"

#include <QPrinter>
#include <QThread>

ReportPaintJob::ReportPaintJob(ReportDocument document, Work work)
    : shown(std::move(document)), work(std::move(work)) {}

std::unique_ptr<ReportPaintJob> ReportPaintJob::pdf(ReportDocument document, QString path) {
    return std::unique_ptr<ReportPaintJob>(new ReportPaintJob(
        std::move(document), [path](const ReportDocument& shown, const auto& done) {
            return ReportPainter::writePdf(shown, path, done);
        }));
}

std::unique_ptr<ReportPaintJob> ReportPaintJob::printer(ReportDocument document,
                                                        QString printerName) {
    return std::unique_ptr<ReportPaintJob>(new ReportPaintJob(
        std::move(document), [printerName](const ReportDocument& shown, const auto& done) {
            return ReportPainter::printTo(shown, printerName, done);
        }));
}

std::unique_ptr<ReportPaintJob> ReportPaintJob::printer(ReportDocument document,
                                                        std::unique_ptr<QPrinter> printer) {
    // Shared so the work function and `device` both hold the printer until the job is gone.
    std::shared_ptr<QPrinter> kept(std::move(printer));
    auto job = std::unique_ptr<ReportPaintJob>(new ReportPaintJob(
        std::move(document), [kept](const ReportDocument& shown, const auto& done) {
            return ReportPainter::print(shown, *kept, done);
        }));
    job->device = kept;
    return job;
}

ReportPaintJob::~ReportPaintJob() {
    stopped.store(true);
    // Waiting first keeps the thread from using members of a job being destroyed.
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void ReportPaintJob::start() {
    active = true;
    thread = QThread::create([this] { paintOnThread(); });
    thread->start();
}

void ReportPaintJob::paintOnThread() {
    // lastSaid holds the newest page the window thread has not read; only the call that finds it 0
    // posts a message, which takes whatever page is newest when it runs. Example: pages 3, 4 and 5
    // done before the window reads give a single progressed(5, pages).
    const auto done = [this](int page, int pages) {
        // One word to the window for each page at most, and none while it has not read the
        // last one.
        if (lastSaid.exchange(page) == 0)
            QMetaObject::invokeMethod(
                this,
                [this, pages] {
                    const int page = lastSaid.exchange(0);
                    // After stop no progress is emitted.
                    if (page > 0 && !stopped.load())
                        Q_EMIT progressed(page, pages);
                },
                Qt::QueuedConnection);
        // False tells the painter to end after this page.
        return !stopped.load();
    };
    bool whole = false;
    try {
        whole = work(shown, done);
    } catch (const std::exception&) {
        whole = false;
    }
    // Stopped after its last page, the report is whole all the same.
    const Outcome outcome = whole            ? Outcome::Done
                            : stopped.load() ? Outcome::Stopped
                                             : Outcome::Failed;
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            // Cleared on the job's thread just before `finished`, so running stays true until the
            // window hears the end.
            active = false;
            Q_EMIT finished(outcome);
        },
        Qt::QueuedConnection);
}
