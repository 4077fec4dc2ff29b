#pragma once

#include "data/TimerTick.h"
#include "invoicing/RemotePrintQueue.h"

#include <QObject>
#include <optional>

// Serves the print queue on a workstation's timer without ever holding up its window. A
// tick, on the window's thread, takes an entry in a short transaction (never waiting for
// another counter's lock) and makes its printout from the stored invoice; the printer port
// is written on a thread of its own; the outcome comes back to the window's thread, which
// removes the entry or puts it back. While a printout is being written no other entry is
// taken, and each tick marks the entry as still this workstation's. Errors never leave a tick or
// the outcome: they are said once through `say` and tried again on a later tick.
class RemotePrintServer : public QObject {
    Q_OBJECT

public:
    RemotePrintServer(Session& session, RemotePrintQueue::PortFactory ports, TimerTick::Say say,
                      QObject* parent = nullptr);

    // One tick of the timer.
    void tick();
    // Whether an entry is taken and not yet ended: being written, or its end to be tried
    // again.
    bool busy() const { return writing || ending.has_value(); }
    // Whether a printout is being written.
    bool printing() const { return writing; }

Q_SIGNALS:
    // An entry was ended: `printed` when its invoice came out; otherwise it was put back
    // (or dropped, its invoice not being in the file).
    void ended(long long invoice, bool printed);

private:
    struct Ending {
        RemotePrintQueue::Entry entry;
        std::optional<QString> failure;
    };

    void written(bool printed, const QString& reason);
    void end();

    RemotePrintQueue queue;
    TimerTick ticks;
    bool writing = false;
    RemotePrintQueue::Entry inWriting;
    std::optional<Ending> ending; // an outcome that the data file has still to record
};
