#pragma once

#include "app/MenuCommand.h"

class Session;
class WindowHost;

// Opens the window of a menu command by the rules of the main window: refused in
// old-data mode where the command says so, routed through the feature-password check
// when its lock is on (or always for some), lockable windows closed first where the
// command says so. A command whose window does not exist yet (only the picture menu offers
// one) says so. After a passed check, `openChecked` opens what the code stands for.
class WindowOpening {
public:
    static constexpr int CheckPendingFlag = 1;

    WindowOpening(Session& session, WindowHost& host);

    void open(const MenuCommand& command);
    void openChecked(const QString& code);

    // Whether the command can be chosen at all (its window exists).
    bool available(const MenuCommand& command) const;

private:
    bool locked(const MenuCommand& command) const;

    Session& session;
    WindowHost& host;
};
