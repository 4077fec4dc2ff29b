#pragma once

#include "base/Progress.h"

class QObject;
class Session;

// Progress of a job that runs on a worker thread, passed on to the session's progress (the
// main window's bar) on the thread of `context`. Calls still queued when `context` goes are
// dropped; `context` outlives the job.
class ForwardedProgress final : public Progress {
public:
    ForwardedProgress(QObject* context, Session& session);

    void start(long long maximum) override;
    void advance(long long steps) override;
    void finish() override;

private:
    QObject* context;
    Session& session;
};
