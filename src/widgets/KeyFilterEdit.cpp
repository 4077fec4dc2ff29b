/*
 * Filters key presses on a line edit: codeOf turns a press into the character code a filter
 * function expects, discards asks the filter, and eventFilter swallows refused presses, showing a
 * tip from refusalOf for a refused point, comma or sign.
 */
#include "widgets/KeyFilterEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

constexpr int backspaceCode = 8;
constexpr int enterCode = 13;

// The character code a key press types, or 0 for a key that types nothing.
int codeOf(const QKeyEvent& key) {
    switch (key.key()) {
    // Backspace and Enter are mapped by key, since their text is a control character that the
    // check below would turn into 0 and so let past the filter.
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

// Parented to the line edit, so it is deleted with it.
KeyFilterEdit::KeyFilterEdit(QLineEdit* edit, Filter keyFilter)
    : QObject(edit), filter(keyFilter) {}

KeyFilterEdit* KeyFilterEdit::install(QLineEdit* edit, Filter filter) {
    auto* keys = new KeyFilterEdit(edit, filter);
    edit->installEventFilter(keys);
    return keys;
}

QString KeyFilterEdit::refusalOf(QChar typed) {
    if (typed == '.' || typed == ',')
        return QString("Only whole numbers can be typed here: \"%1\" is not taken.").arg(typed);
    if (typed == '-' || typed == '+')
        return QString("A sign can not be typed here: \"%1\" is not taken.").arg(typed);
    return {};
}

bool KeyFilterEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!discards(key))
        return QObject::eventFilter(watched, event);
    const QString refusal = key.text().isEmpty() ? QString() : refusalOf(key.text().front());
    // The tip appears just below the box's lower left corner; a refused letter is dropped with no
    // tip.
    if (auto* edit = qobject_cast<QLineEdit*>(parent()); edit && !refusal.isEmpty())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), refusal, edit);
    return true;
}

bool KeyFilterEdit::discards(const QKeyEvent& key) const {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = codeOf(key);
    // A code of 0 means the key types nothing, so it always passes.
    return code != 0 && filter(code) == 0;
}
