#pragma once

#include "app/MenuCommand.h"

#include <QList>
#include <QString>

// The command menus of the main window in order, and the toolbar.
class MenuTree {
public:
    struct Menu {
        QString title;
        QList<MenuCommand> items;
    };
    struct ToolButton {
        QString caption;
        QString key;
        QString toolTip;
        MenuCommand command;
    };

    static const QList<Menu>& menus();
    static const QList<ToolButton>& toolbar();
    // The command of a menu item by its caption ("Invoice-&1"); for tests and the check codes.
    static const MenuCommand* find(const QString& caption);
};
