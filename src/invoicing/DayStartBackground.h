#pragma once

#include "base/ForwardedProgress.h"
#include "invoicing/DayStartWork.h"

#include <QObject>
#include <atomic>
#include <memory>

class QThread;
class Session;

// Runs the day start's work (DayStartWork) on a thread of its own, so the first sheet of the
// day is usable while the file is checked and copied: its progress goes to the session's
// progress bar, and what it has to say is said through the session's prompter on the window's
// thread once it is done. Deleting it (the sheet closed, the program left) stops the work at
// its next step and waits for that; a stopped copy replaces nothing.
class DayStartBackground : public QObject {
    Q_OBJECT

public:
    DayStartBackground(Session& session, DayStartWork work, QObject* parent = nullptr);
    ~DayStartBackground() override;

    // The first sheet's day start: the data check of the data file the session has open.
    static DayStartBackground* start(Session& session, QObject* parent);

    bool done() const { return finished; }
    const DayStartWork::Outcome& outcome() const { return result; }

Q_SIGNALS:
    // On the window's thread, after the notices were said.
    void workDone();

private:
    void conclude(const DayStartWork::Outcome& outcome);

    Session& session;
    ForwardedProgress progress;
    std::atomic<bool> stop{false};
    QThread* thread = nullptr;
    DayStartWork::Outcome result;
    bool finished = false;
};
