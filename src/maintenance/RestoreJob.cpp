#include "maintenance/RestoreJob.h"

#include "base/Session.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SideSession.h"
#include "data/SqlError.h"

#include <QMetaObject>
#include <QThread>

RestoreJob::RestoreJob(Session& session, const DataCopies::Copy& copy, Done done, QObject* parent)
    : QObject(parent), session(session), location(session.dataLocation()), done(std::move(done)) {
    if (std::optional<ShopRestore::Result> refused = ShopRestore(session).refusal()) {
        QMetaObject::invokeMethod(
            this, [this, result = *refused] { conclude(result); }, Qt::QueuedConnection);
        return;
    }
    if (!location.isServer()) {
        DataFile::close(session);
        closedData = true;
    }
    thread = QThread::create([this, copy] {
        ShopRestore::Result result;
        {
            SideSession side(this->session, DataConnection::Mode::Counter);
            try {
                if (side.ok())
                    result = ShopRestore(side.session()).restore(copy);
                else
                    result = {false, side.error() + " Nothing was changed.", {}};
            } catch (const SqlError& error) {
                // Nothing may escape a worker: said as the restore's own failures are.
                result = {false,
                          QString("The copy could not be put in place: %1 (%2).")
                              .arg(FailureCause::of(error), Database(side.session()).where()),
                          {}};
            }
        }
        QMetaObject::invokeMethod(
            this, [this, result] { conclude(result); }, Qt::QueuedConnection);
    });
    thread->start();
}

RestoreJob::~RestoreJob() {
    if (thread) {
        thread->wait();
        delete thread;
    }
    // Gone before its end was told: the session gets its data back all the same.
    reopen();
}

QString RestoreJob::reopen() {
    if (!closedData)
        return {};
    closedData = false;
    const auto opened = DataFile::open(session, location);
    return opened.ok ? QString() : opened.error;
}

void RestoreJob::conclude(ShopRestore::Result result) {
    // A server's tables were replaced on the worker's connection: this session's connection
    // starts afresh rather than keep statements prepared on the tables as they were.
    if (location.isServer() && result.restored) {
        DataFile::close(session);
        closedData = true;
    }
    if (const QString failure = reopen(); !failure.isEmpty())
        result.message +=
            " The data file could not be opened again: " + failure + " Start ShopDesk again.";
    if (done)
        done(result);
    deleteLater();
}
