/*
 * Moves a writer onto a new thread, writes its printout there and hands the outcome back as a
 * queued signal; writer and thread delete themselves once the thread finishes.
 */
#include "printing/PortPrintoutWriter.h"

#include <QThread>

PortPrintoutWriter::PortPrintoutWriter(PortPrintout printout) : printout(std::move(printout)) {}

void PortPrintoutWriter::start() {
    // Without a parent: a thread whose port never returns outlives whoever started it.
    auto* thread = new QThread;
    // The writer is moved before connecting and starting, so run is queued to and executes on the
    // new thread.
    moveToThread(thread);
    connect(thread, &QThread::started, this, &PortPrintoutWriter::run);
    connect(thread, &QThread::finished, this, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void PortPrintoutWriter::run() {
    const std::optional<QString> failure = printout.write();
    Q_EMIT written(!failure, failure.value_or(QString()));
    // written is emitted before the loop quits, so the outcome is posted before finished starts
    // the deletions.
    thread()->quit();
}

PortPrintout::Writing PortPrintoutWriter::onThreads(QObject* context) {
    return [context](PortPrintout printout, std::function<void(std::optional<QString>)> done) {
        auto* writer = new PortPrintoutWriter(std::move(printout));
        connect(
            writer, &PortPrintoutWriter::written, context,
            [done = std::move(done)](bool printed, const QString& reason) {
                done(printed ? std::nullopt : std::optional<QString>(reason));
            },
            Qt::QueuedConnection);
        writer->start();
    };
}
