/*
 * Runs one report read away from the object's thread. start launches a QThread that runs
 * readOnThread, which opens a read-only SideSession, reads the rows through the description and
 * queues the outcome back onto the object's thread. There, the queued call clears active and emits
 * done or failed, unless stop or the destructor has set stopped. The destructor sets stopped and
 * then waits for the thread, so deleting a ReportRead blocks until the read returns.
 */
#include "widgets/ReportRead.h"

#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SideSession.h"
#include "data/SqlError.h"
#include "data/StatementStop.h"

#include <QThread>

ReportRead::ReportRead(const Session& session, ReportDescription description,
                       ReportParameters parameters)
    : session(session), description(std::move(description)), parameters(std::move(parameters)) {}

ReportRead::~ReportRead() {
    stopped.store(true);
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void ReportRead::start() {
    active = true;
    thread = QThread::create([this] { readOnThread(); });
    thread->start();
}

void ReportRead::readOnThread() {
    // Worked out before the side session opens, so both failure texts below can name the data
    // location.
    const QString where = session.dataLocation().describe();
    ReportResult rows;
    QString failure;
    {
        SideSession side(session, DataConnection::Mode::ReadOnly);
        if (!side.ok()) {
            failure = QString("The report could not be read from %1: %2").arg(where, side.error());
        } else {
            try {
                const Database db(side.session());
                // stopping is given the same flag for as long as the read runs, and
                // description.read receives it as well.
                const StatementStop stopping(db, stopped);
                rows = description.read(db, parameters, &stopped);
            } catch (const SqlError& error) {
                failure = QString("The report could not be read from %1: %2")
                              .arg(where, FailureCause::of(error));
            }
        }
    }
    // The call is queued, so active changes and done or failed is emitted on the object's thread,
    // never on the reading thread; the rows are moved into the call.
    QMetaObject::invokeMethod(
        this,
        [this, rows = std::move(rows), failure] {
            active = false;
            // After stop() no signal goes out, although active is still cleared.
            if (stopped.load())
                return;
            if (failure.isEmpty())
                Q_EMIT done(rows);
            else
                Q_EMIT failed(failure);
        },
        Qt::QueuedConnection);
}
