#include "widgets/CommandEnterKey.h"

#include "base/EnterKey.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// A command: a push or tool button. A check box or a radio button chooses, Enter on it moves
// on as each window says.
QAbstractButton* commandOf(QObject* watched) {
    if (auto* push = qobject_cast<QPushButton*>(watched))
        return push;
    return qobject_cast<QToolButton*>(watched);
}

} // namespace

void CommandEnterKey::install() {
    static QPointer<CommandEnterKey> installed;
    QCoreApplication* program = QCoreApplication::instance();
    if (!program || installed)
        return;
    installed = new CommandEnterKey(program);
    program->installEventFilter(installed);
}

bool CommandEnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!EnterKey::is(key->key()))
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QAbstractButton* command = commandOf(watched);
    // The key reaches the parents of a box that ignores it: only the focused command counts.
    if (!command || !command->hasFocus() || !command->isEnabled() || !command->isVisible())
        return false;
    // Held down, Enter presses once.
    if (!key->isAutoRepeat())
        command->click();
    return true;
}
