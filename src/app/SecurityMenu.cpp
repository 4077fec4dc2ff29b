/*
 * Builds one submenu per feature lock, each with exclusive Enable and Disable items. Each choice
 * writes the lock and then reloads every mark from the stored locks.
 */
#include "app/SecurityMenu.h"

#include "security/FeatureLocks.h"

#include <QActionGroup>
#include <QMenu>

SecurityMenu::SecurityMenu(Session& session, QMenu* menu)
    : QObject(menu), session(session), menu(menu) {
    for (FeatureLock lock : allFeatureLocks()) {
        QMenu* sub = menu->addMenu(featureLockCaption(lock));
        auto* group = new QActionGroup(sub);
        QAction* enable = sub->addAction("Enable");
        QAction* disable = sub->addAction("Disable");
        for (QAction* action : {enable, disable}) {
            action->setCheckable(true);
            group->addAction(action);
        }
        connect(enable, &QAction::triggered, this, [this, lock] {
            FeatureLocks(this->session).enable(lock);
            // Reloading after the write makes the marks follow what was stored, not what was
            // clicked.
            load();
        });
        connect(disable, &QAction::triggered, this, [this, lock] {
            FeatureLocks(this->session).disable(lock);
            load();
        });
    }
}

void SecurityMenu::load() {
    const FeatureLocks locks(session);
    const auto subMenus = menu->actions();
    int index = 0;
    for (FeatureLock lock : allFeatureLocks()) {
        // Matches submenus to locks by position, so the menu must hold only these submenus, in
        // allFeatureLocks() order.
        const auto items = subMenus[index++]->menu()->actions();
        const bool locked = locks.isLocked(lock);
        // Enable carries the mark while the lock is on.
        items[0]->setChecked(locked);
        items[1]->setChecked(!locked);
    }
}
