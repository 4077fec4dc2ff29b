/*
 * Runs a DayStartWork on a low-priority thread made at construction and hands its outcome back to
 * this object's thread through a queued call to conclude. conclude logs the copy or the damage,
 * says each notice through the session's prompter and then emits workDone. The worker reads the
 * shared stop flag, which the destructor sets before it waits for the thread to end.
 */
#include "invoicing/DayStartBackground.h"

#include "base/EventLog.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "invoicing/DataCheck.h"

#include <QMetaObject>
#include <QThread>

DayStartBackground::DayStartBackground(Session& session, DayStartWork work, QObject* parent)
    : QObject(parent), session(session), progress(this, session) {
    thread = QThread::create([this, work = std::move(work)] {
        const DayStartWork::Outcome outcome = work.run(progress, stop);
        // Queued, so conclude and the prompter run on this object's thread, not on the worker's.
        QMetaObject::invokeMethod(
            this, [this, outcome] { conclude(outcome); }, Qt::QueuedConnection);
    });
    thread->start(QThread::LowPriority);
}

DayStartBackground::~DayStartBackground() {
    stop = true;
    thread->wait();
    delete thread;
    // A bar the stopped work had shown does not stay.
    if (!finished)
        session.progress().finish();
}

DayStartBackground* DayStartBackground::start(Session& session, QObject* parent) {
    DayStartWork work(session);
    work.setCheck([](Session& worker) { DataCheck(worker).run(); });
    return new DayStartBackground(session, std::move(work), parent);
}

void DayStartBackground::conclude(const DayStartWork::Outcome& outcome) {
    result = outcome;
    finished = true;
    if (outcome.copied)
        session.log().copy("The day's copy of the data was made: '" + outcome.copyPath + "'.");
    if (outcome.damaged)
        session.log().failure("The check of the data file found: " + outcome.problem);
    for (const DayStartWork::Notice& notice : outcome.notices)
        session.prompter().message(notice.text, notice.title, Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok, Prompter::Answer::Ok);
    Q_EMIT workDone();
}
