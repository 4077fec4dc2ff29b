#pragma once

#include "app/WindowId.h"

#include <QString>

// What opening a window needs of the main window; a test stands in for it.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual bool canOpen(WindowId window) const = 0;
    // Opens (or brings forward) the window on the given tab.
    virtual void openWindow(WindowId window, int tab) = 0;
    // Closes the lockable windows and clears their window-open flags.
    virtual void closeLockableWindows() = 0;
    virtual void closeActiveWindow() = 0;
    // Shows the feature-password check for `code`; `opened` runs when it passes.
    virtual void showFeatureCheck(const QString& code, const QString& title) = 0;
    virtual void showProfit() = 0;
    // The session's connections moved onto a closed period's data or back: the windows that
    // change data close, the changing menus follow old-data mode, and the main menu shows.
    virtual void dataSwitched() = 0;
};
