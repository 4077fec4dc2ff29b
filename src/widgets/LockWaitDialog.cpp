/*
 * Implements LockWait with a busy progress window: keepWaiting is called repeatedly during a wait,
 * shows the window once the wait passes ShownAfterMs, and restarts an idle timer whose timeout
 * calls finish to hide it when the calls stop.
 */
#include "widgets/LockWaitDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>

namespace {
// Without a call for this long, the waiting has ended.
constexpr int IdleMs = 150;
} // namespace

LockWaitDialog::LockWaitDialog(QWidget* parent, QString dataFile)
    : parent(parent), dataFile(std::move(dataFile)) {}

LockWaitDialog::~LockWaitDialog() {
    // The idle timer has no parent and is deleted first, so its timeout can no longer reach
    // finish.
    delete idle;
    delete dialog;
}

QString LockWaitDialog::waitingText(const QString& dataFile) {
    return "Another counter is saving into the data file\n" + dataFile +
           "\nThis waits until it has finished. Cancel stops this save; nothing of it is "
           "written and you can save again.";
}

bool LockWaitDialog::keepWaiting(int waitedMs) {
    // A wait's calls come with a growing time: a smaller one is the next command's wait.
    if (waitedMs <= lastWaited)
        cancelled = false;
    lastWaited = waitedMs;
    if (cancelled)
        return false;
    if (waitedMs < ShownAfterMs)
        return true;
    if (!dialog) {
        // A range of 0 to 0 shows a busy indicator rather than a percentage.
        dialog = new QProgressDialog(waitingText(dataFile), "Cancel", 0, 0, parent);
        dialog->setWindowTitle("Waiting for another counter");
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        idle = new QTimer;
        idle->setSingleShot(true);
        QObject::connect(idle, &QTimer::timeout, [this] { finish(); });
    }
    if (!dialog->isVisible())
        dialog->show();
    idle->start(IdleMs);
    // Runs events for up to 5 ms so the Cancel button can be clicked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (dialog->wasCanceled()) {
        cancelled = true;
        return false;
    }
    return true;
}

void LockWaitDialog::finish() {
    if (dialog) {
        dialog->hide();
        dialog->reset();
    }
    cancelled = false;
}
