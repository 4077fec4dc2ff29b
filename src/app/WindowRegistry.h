#pragma once

#include "app/WindowId.h"

#include <QHash>
#include <functional>

class QWidget;
class Session;
class WindowHost;

// Every window the main window can open, registered by the area that builds it. A command
// whose window is not registered stays disabled; a picture-menu entry says it is not there.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(Session& session, int tab)>;
    using Hook = std::function<void(QWidget* window)>;
    // Connects a window's own way of leaving to the main window's `sheetToFront`.
    using ExitHook = std::function<void(QWidget* window, std::function<void()> sheetToFront)>;
    // Connects a window's commands that open other registered windows to the main window,
    // which opens them by its rules (locks, old data) as its own menu items do.
    using OpenerHook = std::function<void(QWidget* window, Session& session, WindowHost& host)>;

    struct Entry {
        Factory make;
        int flag = -1; // window-open flag while it is open
        bool maximized = false;
        bool modal = false;    // a dialog run to its end, not a sub-window
        bool lockable = false; // closed by "close lockable windows"
        // Open more than once at a time; any other window is brought to the front when asked
        // for again. The invoice sheets count their own copies.
        bool several = false;
        Hook onNew;            // the toolbar's "New" while this window is open
        Hook onColoursChanged; // a colour setting changed while it is open
        // A window whose "&Exit" brings the invoice sheet back to the front, maximized.
        ExitHook onExit;
        OpenerHook opensOthers;
    };

    void add(WindowId id, Entry entry) { entries.insert(id, std::move(entry)); }
    bool contains(WindowId id) const { return entries.contains(id); }
    const Entry* find(WindowId id) const {
        const auto it = entries.constFind(id);
        return it == entries.constEnd() ? nullptr : &*it;
    }

private:
    QHash<WindowId, Entry> entries;
};
