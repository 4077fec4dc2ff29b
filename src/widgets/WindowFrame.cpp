/*
 * Both helpers walk parent widgets: close looks only at the direct parent for a frame, and
 * workAreaOf climbs until it meets an MDI area.
 */
#include "widgets/WindowFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void WindowFrame::close(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

QMdiArea* WindowFrame::workAreaOf(QWidget* widget) {
    for (QWidget* at = widget; at; at = at->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(at))
            return area;
    return nullptr;
}
