/*
 * Passes a worker job's progress calls to the session's progress. Each call posts a lambda to
 * `context`'s thread with a queued connection, so the session's progress is only touched on that
 * thread and the worker never waits for it.
 */
#include "base/ForwardedProgress.h"

#include "base/Session.h"

#include <QMetaObject>
#include <QObject>

ForwardedProgress::ForwardedProgress(QObject* context, Session& session)
    : context(context), session(session) {}

void ForwardedProgress::start(long long maximum) {
    // The lambdas capture only the session pointer and the values, so a queued call does not
    // depend on this object still existing when it runs.
    Session* target = &session;
    QMetaObject::invokeMethod(
        context, [target, maximum] { target->progress().start(maximum); }, Qt::QueuedConnection);
}

void ForwardedProgress::advance(long long steps) {
    Session* target = &session;
    QMetaObject::invokeMethod(
        context, [target, steps] { target->progress().advance(steps); }, Qt::QueuedConnection);
}

void ForwardedProgress::finish() {
    Session* target = &session;
    QMetaObject::invokeMethod(
        context, [target] { target->progress().finish(); }, Qt::QueuedConnection);
}
