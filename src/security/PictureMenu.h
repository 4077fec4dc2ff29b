#pragma once

#include <QString>

// The nine entries of the password window's picture menu: which one is current, and what
// a key does. Entries 1 to 8 open windows; entry 9 leaves the program. Nothing reacts
// until the entries are enabled (after login).
class PictureMenu {
public:
    static constexpr int EntryCount = 9;
    static constexpr int ExitEntry = 9;

    struct KeyResult {
        bool handled = false;
        int chosen = 0; // 1 to 9 when the key chose an entry
    };

    // The caption of entry 1 to 9, exactly as the menu shows it.
    static QString caption(int entry);

    bool enabled() const { return on; }
    void setEnabled(bool enabled) { on = enabled; }

    int current() const { return entry; }
    // Ignored outside 1 to 9.
    void setCurrent(int entry);

    // Up and Down move without wrapping; Enter (either key) chooses the current entry; the
    // digits 1 to 9 (main keys or keypad) choose theirs and make it current.
    KeyResult press(int qtKey);

private:
    bool on = false;
    int entry = 1;
};
