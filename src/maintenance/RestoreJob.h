#pragma once

#include "base/DataLocation.h"
#include "data/DataCopies.h"
#include "data/ShopRestore.h"

#include <QObject>
#include <functional>

class QThread;
class Session;

// A restore (ShopRestore) on a worker thread with a session of its own, so the window that
// asked stays painted meanwhile. A data file can be replaced only once every connection to it
// has gone: the session's are closed before the worker starts and opened again on the
// window's thread once it ends, as a restore on one thread does; a server's are opened afresh
// after a restore, which replaced its tables on the worker's connection. What refuses a
// restore at once (old data, another counter) is said without a worker.
class RestoreJob : public QObject {
public:
    using Done = std::function<void(const ShopRestore::Result&)>;

    // Starts at once; `done` is called on the window's thread with the session's data open
    // again, unless the job goes first (its parent closing), which waits for the worker.
    RestoreJob(Session& session, const DataCopies::Copy& copy, Done done, QObject* parent);
    ~RestoreJob() override;
    RestoreJob(const RestoreJob&) = delete;
    RestoreJob& operator=(const RestoreJob&) = delete;

private:
    // Opens the session's data again where this job closed it; what went wrong, or empty.
    QString reopen();
    void conclude(ShopRestore::Result result);

    Session& session;
    DataLocation location;
    Done done;
    bool closedData = false;
    QThread* thread = nullptr;
};
