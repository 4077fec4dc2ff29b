#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Every menu key opens its window from wherever the cursor is: a line edit claims Ctrl+A,
// Ctrl+Z, Ctrl+X and the other editing keys for itself, so the menu item of the same key would
// never run while a box has the cursor. While the focus is inside `frame` (its work area's
// windows included), a key that an enabled command of its menus holds goes to that command.
class MenuKeysFirst : public QObject {
public:
    MenuKeysFirst(QWidget* frame, QList<QAction*> commands);

    // The command that `key` with `modifiers` runs now, or null.
    QAction* commandFor(int key, Qt::KeyboardModifiers modifiers) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> frame;
    QList<QPointer<QAction>> commands;
};
