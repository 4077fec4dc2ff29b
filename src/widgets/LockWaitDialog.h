#pragma once

#include "base/LockWait.h"

#include <QString>

class QProgressDialog;
class QTimer;
class QWidget;

// Shows a command's wait for another counter's write lock: after a short wait a window
// says that another counter is saving into the data file, with Cancel, which gives the
// command up (it writes nothing). While it waits the window's events run, input only for
// this window. It goes away by itself once the waiting stops.
class LockWaitDialog : public LockWait {
public:
    // Short waits are not shown.
    static constexpr int ShownAfterMs = 400;

    LockWaitDialog(QWidget* parent, QString dataFile);
    ~LockWaitDialog() override;
    LockWaitDialog(const LockWaitDialog&) = delete;
    LockWaitDialog& operator=(const LockWaitDialog&) = delete;

    bool keepWaiting(int waitedMs) override;

    static QString waitingText(const QString& dataFile);

private:
    void finish();

    QWidget* parent;
    QString dataFile;
    QProgressDialog* dialog = nullptr;
    QTimer* idle = nullptr;
    bool cancelled = false;
    int lastWaited = -1;
};
