#pragma once

#include "app/WindowId.h"

#include <QHash>
#include <functional>

class QWidget;
class Session;

// Every window the main window can open, registered by the area that builds it. A command
// whose window is not registered stays disabled.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(Session& session, int tab)>;
    using Hook = std::function<void(QWidget* window)>;

    struct Entry {
        Factory make;
        int flag = -1; // window-open flag while it is open
        bool maximized = false;
        bool modal = false;    // a dialog run to its end, not a sub-window
        bool lockable = false; // closed by "close lockable windows"
        Hook onNew;            // the toolbar's "New" while this window is open
        Hook onColoursChanged; // a colour setting changed while it is open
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
