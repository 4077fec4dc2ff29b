/*
 * An application-wide filter lets Alt with a digit or letter act on a control of one MDI area's
 * active sub-window before any menu sees it. On ShortcutOverride it searches the sub-window's
 * widget for a matching tab, then a button, then a label's buddy. When one acts, it accepts the
 * override and records the key in swallowed, so the KeyPress that follows is eaten once and the
 * record is cleared.
 */
#include "widgets/SubWindowAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace {

// The letter a caption marks with "&", upper-cased; 0 when none.
int accessKeyOf(const QString& caption) {
    // Stopping at i + 1 < size ignores a trailing "&", and "&&" is a literal ampersand skipped
    // whole, so in "A&&B&c" the key found is 'C'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper().unicode();
    }
    return 0;
}

bool usable(const QWidget* widget, const QWidget* window) {
    // isVisibleTo(window) covers the parents up to the window; isVisible adds that the window
    // itself is shown.
    return widget->isVisibleTo(window) && widget->isVisible() && widget->isEnabled();
}

} // namespace

SubWindowAccessKeys::SubWindowAccessKeys(QMdiArea* area) : QObject(area), area(area) {
    qApp->installEventFilter(this);
}

bool SubWindowAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) {
        // Only a press of the recorded key is eaten, and only once; any other key passes without
        // clearing the record.
        if (swallowed != 0 && key->key() == swallowed) {
            swallowed = 0;
            return true;
        }
        return false;
    }
    // Only plain Alt counts. The Qt key codes for 0-9 and A-Z equal the upper-case character codes
    // that accessKeyOf returns, so the two compare directly.
    if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z)
        return false;
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    auto* focus = qobject_cast<QWidget*>(watched);
    // The key must come from a widget inside the active sub-window; focus anywhere else leaves the
    // key to the menus.
    if (!sub || !sub->widget() || !focus || !sub->isAncestorOf(focus))
        return false;
    if (!activate(sub->widget(), key->key()))
        return false;
    // Taken: no menu shortcut runs, and the key press that follows reaches no box.
    key->accept();
    swallowed = key->key();
    return true;
}

bool SubWindowAccessKeys::activate(QWidget* window, int key) {
    // Tabs win over buttons and buttons over label buddies; within each kind the first match in
    // findChildren order acts.
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!usable(tabs, window))
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) &&
                accessKeyOf(tabs->tabText(i)) == key) {
                tabs->setCurrentIndex(i);
                return true;
            }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (usable(button, window) && accessKeyOf(button->text()) == key) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && usable(label, window) && usable(buddy, window) &&
            accessKeyOf(label->text()) == key) {
            buddy->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}
