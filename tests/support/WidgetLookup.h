#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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

// A window's text box by its object name; a test that names a missing box stops at once.
inline QLineEdit* box(QWidget& window, const QString& name) {
    auto* found = window.findChild<QLineEdit*>(name);
    if (!found)
        qFatal("No box %s", qPrintable(name));
    return found;
}

// What a window's label shows, by its object name.
inline QString shown(QWidget& window, const QString& name) {
    auto* found = window.findChild<QLabel*>(name);
    return found ? found->text() : QString("<missing %1>").arg(name);
}

inline QWidget* focused() {
    return QApplication::focusWidget();
}

// Types into the box that has the cursor and presses Enter.
inline void typeEnter(const QString& text) {
    if (!text.isEmpty())
        QTest::keyClicks(focused(), text);
    QTest::keyClick(focused(), Qt::Key_Return);
}
