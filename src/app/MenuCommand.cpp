/*
 * Builds MenuCommand values for the command tables. opens and acts start a command with a window
 * or an action and keep the other defaults. Every other builder copies *this and changes one
 * field, so the calls chain.
 */
#include "app/MenuCommand.h"

MenuCommand MenuCommand::opens(const QString& caption, const QString& shortcut, WindowId window) {
    MenuCommand command;
    command.caption = caption;
    command.shortcut = shortcut;
    command.window = window;
    return command;
}

MenuCommand MenuCommand::acts(const QString& caption, const QString& shortcut, Action action) {
    MenuCommand command;
    command.caption = caption;
    command.shortcut = shortcut;
    command.action = action;
    return command;
}

MenuCommand MenuCommand::locked(int row, const QString& code, const QString& title) const {
    MenuCommand command = *this;
    command.lockRow = row;
    command.checkCode = code;
    command.checkTitle = title;
    return command;
}

MenuCommand MenuCommand::refusedWith(const QString& hint) const {
    MenuCommand command = *this;
    // A null hint would leave the command unrefused, so it becomes empty: refusedWith("") still
    // refuses, showing the old-data line alone.
    command.oldDataHint = hint.isNull() ? QString("") : hint;
    return command;
}

MenuCommand MenuCommand::closing(CloseFirst rule) const {
    MenuCommand command = *this;
    command.closeFirst = rule;
    return command;
}

MenuCommand MenuCommand::onTab(int index) const {
    MenuCommand command = *this;
    command.tab = index;
    return command;
}

MenuCommand MenuCommand::under(const QString& menu) const {
    MenuCommand command = *this;
    command.subMenu = menu;
    return command;
}
