#include "widgets/KeyFilterEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int backspaceCode = 8;
constexpr int enterCode = 13;

// The character code a key press types, or 0 for a key that types nothing.
int codeOf(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
        return backspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterCode;
    default:
        break;
    }
    const QString text = key.text();
    if (text.isEmpty())
        return 0;
    const int code = static_cast<int>(text.front().unicode());
    // Control characters (Tab, Escape, Delete) are keys that move or edit, not text.
    return code < 32 || code == 127 ? 0 : code;
}

} // namespace

KeyFilterEdit::KeyFilterEdit(QLineEdit* edit, Filter keyFilter)
    : QObject(edit), filter(keyFilter) {}

KeyFilterEdit* KeyFilterEdit::install(QLineEdit* edit, Filter filter) {
    auto* keys = new KeyFilterEdit(edit, filter);
    edit->installEventFilter(keys);
    return keys;
}

bool KeyFilterEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && discards(*static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool KeyFilterEdit::discards(const QKeyEvent& key) const {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = codeOf(key);
    return code != 0 && filter(code) == 0;
}
