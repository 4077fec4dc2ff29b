#pragma once

#include "printing/ReportPeriod.h"
#include "reports/DailySaleView.h"

#include <QObject>
#include <atomic>

class QThread;
class Session;

// Reads the daily sale summary of a duration on a thread and connection of its own, so the
// window stays usable while a year's lines are summed. The outcome comes back on the window's
// thread. Deleting it stops the read at once and waits for the thread.
class DailySaleRead : public QObject {
    Q_OBJECT

public:
    DailySaleRead(const Session& session, ReportPeriod period);
    ~DailySaleRead() override;
    DailySaleRead(const DailySaleRead&) = delete;
    DailySaleRead& operator=(const DailySaleRead&) = delete;

    void start();
    bool running() const { return active; }

Q_SIGNALS:
    void done(const DailySaleView& view);
    // The cause in a shop keeper's words, naming the data file; not sent once stopped.
    void failed(const QString& cause);

private:
    void readOnThread();

    const Session& session;
    ReportPeriod period;
    std::atomic<bool> stopped{false};
    QThread* thread = nullptr;
    bool active = false;
};
