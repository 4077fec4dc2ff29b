#pragma once

class QMdiArea;
class QWidget;

// A window inside the main window's work area lives in a frame (a sub-window) that is what
// closes and what carries its title; outside it the window is its own.
class WindowFrame {
public:
    // Closes the frame around `window`, or the window itself when it has none.
    static void close(QWidget* window);
    // The work area `widget` lives in; null outside the main window.
    static QMdiArea* workAreaOf(QWidget* widget);
};
