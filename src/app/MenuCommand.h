#pragma once

#include "app/WindowId.h"

#include <QString>

// A menu item or toolbar button that opens a window, with the rules of its opening:
// refusal in old-data mode, feature lock, and when the lockable windows close first.
struct MenuCommand {
    enum class CloseFirst {
        Never,
        BeforeLockTest,        // also when the check is shown instead
        BeforeOpen,            // only when the window opens at once
        AlwaysFirst,           // commands without a lock
        BeforeLockTestAndOpen, // both
    };
    enum class Action {
        OpenWindow,
        MainMenu,
        Calculator,
        Exit,
        Nothing,
        CopyDatabase,
        ChooseCopyPlace,
        UserGuide,
        OperatingNotes,
        About
    };

    static constexpr int NoLock = 0;
    static constexpr int AlwaysAsks = -1;
    static constexpr int Second = 1; // the credit and debt window's expenses tab

    QString caption;
    QString shortcut;
    WindowId window = WindowId::PasswordWindow;
    Action action = Action::OpenWindow;
    int lockRow = NoLock; // settings row of the feature lock, or AlwaysAsks
    QString checkCode;    // code and title the password check is shown with
    QString checkTitle;
    // Hint shown before "You are working in an old Data...", or null when old data
    // does not refuse the command; an empty hint shows that line alone.
    QString oldDataHint;
    CloseFirst closeFirst = CloseFirst::Never;
    int tab = 0;
    QString subMenu; // listed under a sub-menu of its own menu

    // Builders for the command tables.
    static MenuCommand opens(const QString& caption, const QString& shortcut, WindowId window);
    static MenuCommand acts(const QString& caption, const QString& shortcut, Action action);
    MenuCommand locked(int row, const QString& code, const QString& title) const;
    MenuCommand refusedWith(const QString& hint) const;
    MenuCommand closing(CloseFirst rule) const;
    MenuCommand onTab(int index) const;
    MenuCommand under(const QString& menu) const;

    bool refusedInOldData() const { return !oldDataHint.isNull(); }
    bool hasLock() const { return lockRow != NoLock; }
};
