#pragma once

#include "printing/ReportDocument.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QPrinter;
class QThread;

// Paints a laid-out report into a PDF file or onto a printer on a thread of its own, page by
// page, so a long report never holds the window: its progress and its end come back on the
// window's thread, and `stop` ends it after the page being painted. A stopped or failed PDF
// leaves nothing under its name. Deleting the job stops it and waits for its thread.
class ReportPaintJob : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Done, Stopped, Failed };

    static std::unique_ptr<ReportPaintJob> pdf(ReportDocument document, QString path);
    // The named printer, the default one when the name is empty.
    static std::unique_ptr<ReportPaintJob> printer(ReportDocument document, QString printerName);
    // A printer set up by a print dialog.
    static std::unique_ptr<ReportPaintJob> printer(ReportDocument document,
                                                   std::unique_ptr<QPrinter> printer);
    ~ReportPaintJob() override;

    void start();
    void stop() { stopped.store(true); }
    bool running() const { return active; }
    int pageCount() const { return shown.pageCount; }

Q_SIGNALS:
    void progressed(int page, int pages);
    void finished(ReportPaintJob::Outcome outcome);

private:
    using Work = std::function<bool(const ReportDocument&, const std::function<bool(int, int)>&)>;
    ReportPaintJob(ReportDocument document, Work work);
    void paintOnThread();

    ReportDocument shown;
    Work work;
    std::shared_ptr<QPrinter> device;
    std::atomic<bool> stopped{false};
    std::atomic<int> lastSaid{0};
    QThread* thread = nullptr;
    bool active = false;
};
