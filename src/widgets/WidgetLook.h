#pragma once

#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

// Small touches the windows share when they mirror their logic on the screen.
namespace WidgetLook {

// Leaves the box alone when it already shows the text, so its cursor and selection stay.
inline void setTextIfChanged(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

inline void colour(QWidget* widget, QPalette::ColorRole role, const QColor& value) {
    QPalette palette = widget->palette();
    palette.setColor(role, value);
    widget->setPalette(palette);
}

// Focus that moves because a box, a menu or a message opened elsewhere is not leaving a box.
inline bool windowFocusChange(const QFocusEvent& event) {
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

} // namespace WidgetLook
