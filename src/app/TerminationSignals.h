#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (logging out, a service stop, Ctrl+C) into an orderly
// quit of the event loop, so the session ends the way closing the window ends it.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    static void onSignal(int signal);
    QSocketNotifier* notifier = nullptr;
};
