/*
 * Runs one TableQuery at a time on a QThread: the worker stores its result in `outcome` and queues
 * `finish` to this object's thread, which joins and frees the thread, clears `outcome` and emits
 * `finished`.
 */
#include "maintenance/TableQueryRun.h"

#include <QThread>

TableQueryRun::TableQueryRun(const Session& session, QObject* parent, int timeLimitMs)
    : QObject(parent), table(session, timeLimitMs) {}

// Setting the flag first ends the statement, so the wait returns soon.
TableQueryRun::~TableQueryRun() {
    stopped.store(true);
    if (thread) {
        thread->wait();
        delete thread;
    }
}

bool TableQueryRun::start(const QString& sql) {
    if (thread)
        return false;
    stopped.store(false);
    thread = QThread::create([this, sql] {
        outcome = table.run(sql, stopped);
        QMetaObject::invokeMethod(this, &TableQueryRun::finish, Qt::QueuedConnection);
    });
    thread->start();
    return true;
}

void TableQueryRun::finish() {
    thread->wait();
    delete thread;
    thread = nullptr;
    const TableQuery::Result result = std::move(outcome);
    outcome = {};
    Q_EMIT finished(result);
}
