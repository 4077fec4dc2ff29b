/*
 * Brings the opener's frame back when an opened frame in a work area closes. Each watcher is a
 * child of the opened frame, so it is deleted with that frame, and it filters the frame's Close
 * event. The opener is activated one event-loop turn later. Both frames are held by QPointer, so
 * either may be deleted first.
 */
#include "widgets/ReturnToOpener.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

ReturnToOpener::ReturnToOpener(QMdiSubWindow* opened, QMdiSubWindow* opener)
    : QObject(opened), opened(opened), opener(opener) {
    opened->installEventFilter(this);
}

void ReturnToOpener::install(QMdiSubWindow* opened, QMdiSubWindow* opener) {
    if (opened && opener && opened != opener)
        new ReturnToOpener(opened, opener);
}

QMdiSubWindow* ReturnToOpener::frameOf(QWidget* widget) {
    // The walk starts at `widget` itself, so a frame passed in is its own answer.
    for (QWidget* at = widget; at; at = at->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(at))
            return frame;
    return nullptr;
}

bool ReturnToOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched == opened && event->type() == QEvent::Close && opener) {
        // After the work area has put its own choice in front, and only when the window did
        // close (a window may refuse).
        QTimer::singleShot(0, opener, [closed = opened, back = opener] {
            // Nothing happens if the opener is gone or hidden, or if the opened frame is still
            // visible because its close was refused.
            if (!back || back->isHidden() || (closed && closed->isVisible()))
                return;
            if (QMdiArea* area = back->mdiArea())
                area->setActiveSubWindow(back);
        });
    }
    // The event is never consumed, so the close goes through as usual.
    return false;
}
