#pragma once

#include "printing/ReportDescription.h"

#include <QObject>
#include <atomic>

class QThread;
class Session;

// Reads a report's rows on a thread of its own, on a connection of its own to the session's
// data, so the window stays usable while a long read runs. The outcome comes back on the
// window's thread. Deleting it stops the read at once and waits for the thread.
class ReportRead : public QObject {
    Q_OBJECT

public:
    // The description's functions must hold values only: they run on the reading thread.
    ReportRead(const Session& session, ReportDescription description, ReportParameters parameters);
    ~ReportRead() override;

    void start();
    void stop() { stopped.store(true); }
    bool running() const { return active; }

Q_SIGNALS:
    void done(const ReportResult& rows);
    // The cause in a shop keeper's words, naming the data file; not sent after stop().
    void failed(const QString& cause);

private:
    void readOnThread();

    const Session& session;
    ReportDescription description;
    ReportParameters parameters;
    std::atomic<bool> stopped{false};
    QThread* thread = nullptr;
    bool active = false;
};
