#pragma once

#include <QObject>

// Enter on a focused command presses it, in every window of the program. Outside a dialog a
// push button ignores Enter, so a shop keeper who ends on "Save" and presses Enter would leave
// believing it saved. One filter on the application serves every window, before any window's
// own handling of the key.
class CommandEnterKey : public QObject {
public:
    // Installs the rule on the application once; a second call does nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
