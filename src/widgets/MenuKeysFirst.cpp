#include "widgets/MenuKeysFirst.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// A command runs by its key only while every menu it sits in is enabled (the menus are off
// until the login).
bool reachable(const QAction* action) {
    if (!action->isEnabled())
        return false;
    for (QObject* holder : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (menu && (!menu->isEnabled() || !reachable(menu->menuAction())))
            return false;
    }
    return true;
}

} // namespace

MenuKeysFirst::MenuKeysFirst(QWidget* frame, QList<QAction*> menuCommands)
    : QObject(frame), frame(frame) {
    for (QAction* each : menuCommands)
        commands << each;
    qApp->installEventFilter(this);
}

QAction* MenuKeysFirst::commandFor(int key, Qt::KeyboardModifiers modifiers) const {
    const QKeySequence typed(QKeyCombination(modifiers & ~Qt::KeypadModifier, Qt::Key(key)));
    for (const QPointer<QAction>& each : commands) {
        if (each && !each->shortcut().isEmpty() && each->shortcut() == typed && reachable(each))
            return each;
    }
    return nullptr;
}

bool MenuKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* focus = qobject_cast<QWidget*>(watched);
    if (!frame || !focus || focus->window() != frame)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!commandFor(key->key(), key->modifiers()))
        return false;
    // Not claimed by the box: the shortcut runs its command.
    event->ignore();
    return true;
}
