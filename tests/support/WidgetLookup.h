#pragma once

#include <QPushButton>
#include <QWidget>

// The push button of a window by its caption, as a window test presses it.
inline QPushButton* button(QWidget* window, const QString& caption) {
    for (QPushButton* each : window->findChildren<QPushButton*>())
        if (each->text() == caption)
            return each;
    return nullptr;
}

inline QPushButton* button(QWidget& window, const QString& caption) {
    return button(&window, caption);
}
