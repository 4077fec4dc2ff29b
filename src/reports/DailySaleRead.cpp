/*
 * Reads the daily sale summary on a QThread of its own through a read-only side session, then
 * posts either the view or a failure message back to this object's thread. The `stopped` flag is
 * shared by the destructor and the worker: it is handed to a StatementStop on the worker's
 * database and checked before any signal goes out. `active` is true from start until the posted
 * result runs.
 */
#include "reports/DailySaleRead.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SideSession.h"
#include "data/SqlError.h"
#include "data/StatementStop.h"
#include "reports/DailySaleSummary.h"

#include <QThread>

DailySaleRead::DailySaleRead(const Session& session, ReportPeriod period)
    : session(session), period(std::move(period)) {}

DailySaleRead::~DailySaleRead() {
    // Set before waiting, so the worker's statement can see it and the posted result sends
    // nothing.
    stopped.store(true);
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void DailySaleRead::start() {
    active = true;
    thread = QThread::create([this] { readOnThread(); });
    thread->start();
}

void DailySaleRead::readOnThread() {
    const QString where = session.dataLocation().describe();
    DailySaleView view;
    QString failure;
    {
        SideSession side(session, DataConnection::Mode::ReadOnly);
        if (!side.ok()) {
            failure =
                QString("The daily sale could not be read from %1: %2").arg(where, side.error());
        } else {
            try {
                const Database db(side.session());
                const StatementStop stopping(db, stopped);
                view = DailySaleSummary::readFrom(db, period);
            } catch (const SqlError& error) {
                failure = QString("The daily sale could not be read from %1: %2")
                              .arg(where, FailureCause::of(error));
            }
        }
    }
    // Queued with this object as context, so the result runs on the object's thread, not the
    // worker's.
    QMetaObject::invokeMethod(
        this,
        [this, view = std::move(view), failure] {
            active = false;
            if (stopped.load())
                return;
            if (failure.isEmpty())
                Q_EMIT done(view);
            else
                Q_EMIT failed(failure);
        },
        Qt::QueuedConnection);
}
