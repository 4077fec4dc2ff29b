#pragma once

#include "printing/PortPrintout.h"

#include <QObject>

// Writes one printout to its port on a thread of its own, so that a port that blocks (a USB
// printer that hangs, an `lp` that takes half a minute) holds up no window. The outcome comes
// back by `written`, queued to the receiver's thread. The writer and its thread end
// themselves once written; they are not waited for, so a port that never returns keeps
// nothing from closing.
class PortPrintoutWriter : public QObject {
    Q_OBJECT

public:
    explicit PortPrintoutWriter(PortPrintout printout);

    // Connect `written` first, then start: from here on the writer belongs to its thread.
    void start();

    // Each printout on a thread of its own; `done` is called on `context`'s thread, and not
    // at all once `context` has gone.
    static PortPrintout::Writing onThreads(QObject* context);

Q_SIGNALS:
    // `reason` says why it was not printed.
    void written(bool printed, const QString& reason);

private:
    void run();

    PortPrintout printout;
};
