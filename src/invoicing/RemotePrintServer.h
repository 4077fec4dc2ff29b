#pragma once

#include "data/TimerTick.h"
#include "invoicing/RemotePrintQueue.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <optional>

// Serves the print queue on a workstation's timer without ever holding up its window. A
// tick, on the window's thread, takes an entry in a short transaction (never waiting for
// another counter's lock) and makes its printout from the stored invoice; the printer port
// is written on a thread of its own; the outcome comes back to the window's thread, which
// removes the entry or puts it back. While a printout is being written no other entry is
// taken, and each tick marks the entry as still this workstation's. A printer that has not
// answered within AnswerLimitSecs is given up: its entry goes back to the queue for any
// serving workstation, which is said and logged, and this one takes nothing more until that
// printer answers. Errors never leave a tick or the outcome: they are said once through `say`
// and tried again on a later tick. What the queue is doing is shown through `stateChanged`.
class RemotePrintServer : public QObject {
    Q_OBJECT

public:
    static constexpr int AnswerLimitSecs = 120;

    RemotePrintServer(Session& session, RemotePrintQueue::PortFactory ports, TimerTick::Say say,
                      QObject* parent = nullptr);

    // One tick of the timer.
    void tick();
    // Whether an entry is taken and not yet ended: being written, or its end to be tried
    // again.
    bool busy() const { return writing || ending.has_value(); }
    // Whether a printout is being written.
    bool printing() const { return writing; }
    // The queue's state for the status bar; empty while nothing is taken or held up.
    const QString& state() const { return shown; }

Q_SIGNALS:
    // An entry was ended: `printed` when its invoice came out; otherwise it was put back
    // (or dropped, its invoice not being in the file).
    void ended(long long invoice, bool printed);
    void stateChanged(const QString& state);

private:
    struct Ending {
        RemotePrintQueue::Entry entry;
        std::optional<QString> failure;
        bool said = false; // the failure was said and logged already
    };

    void written(int writer, bool printed, const QString& reason);
    void giveUp();
    void end();
    void show(const QString& state);
    void tell(const QString& text);

    Session& session;
    RemotePrintQueue queue;
    TimerTick::Say say;
    TimerTick ticks;
    bool writing = false;
    RemotePrintQueue::Entry inWriting;
    QDateTime writingSince;
    int writer = 0;                // the writer whose outcome ends `inWriting`
    QHash<int, long long> givenUp; // writers given up on, not answered yet, with their invoice
    QDateTime unansweredSince;     // when the first of them began
    std::optional<Ending> ending;  // an outcome that the data file has still to record
    QString shown;
};
