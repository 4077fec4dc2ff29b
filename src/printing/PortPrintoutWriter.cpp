#include "printing/PortPrintoutWriter.h"

#include <QThread>

PortPrintoutWriter::PortPrintoutWriter(PortPrintout printout) : printout(std::move(printout)) {}

void PortPrintoutWriter::start() {
    // Without a parent: a thread whose port never returns outlives whoever started it.
    auto* thread = new QThread;
    moveToThread(thread);
    connect(thread, &QThread::started, this, &PortPrintoutWriter::run);
    connect(thread, &QThread::finished, this, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void PortPrintoutWriter::run() {
    const std::optional<QString> failure = printout.write();
    Q_EMIT written(!failure, failure.value_or(QString()));
    thread()->quit();
}
