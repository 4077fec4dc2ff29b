#pragma once

#include "maintenance/TableQuery.h"

#include <QObject>
#include <atomic>

class QThread;
class Session;

// Runs the table view's statement on a thread of its own, so the window stays free to stop
// it, move or close. The outcome comes back on the window's thread. Deleting it stops the
// statement at once and waits for the thread.
class TableQueryRun : public QObject {
    Q_OBJECT

public:
    explicit TableQueryRun(const Session& session, QObject* parent = nullptr,
                           int timeLimitMs = TableQuery::TimeLimitMs);
    ~TableQueryRun() override;

    // Starts `sql`; false while another statement still runs.
    bool start(const QString& sql);
    void stop() { stopped.store(true); }
    bool running() const { return thread != nullptr; }
    const TableQuery& query() const { return table; }

Q_SIGNALS:
    void finished(const TableQuery::Result& result);

private:
    void finish();

    TableQuery table;
    std::atomic<bool> stopped{false};
    QThread* thread = nullptr;
    TableQuery::Result outcome;
};
