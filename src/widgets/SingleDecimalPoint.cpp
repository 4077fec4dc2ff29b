/*
 * A key-press filter on one line edit eats any key whose text is "." when the edit's text already
 * holds a point; every other event goes on to the base filter.
 */
#include "widgets/SingleDecimalPoint.h"

#include <QKeyEvent>
#include <QLineEdit>

SingleDecimalPoint::SingleDecimalPoint(QLineEdit* edit) : QObject(edit) {}

void SingleDecimalPoint::install(QLineEdit* edit) {
    edit->installEventFilter(new SingleDecimalPoint(edit));
}

bool SingleDecimalPoint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != ".")
        return QObject::eventFilter(watched, event);
    const auto* edit = static_cast<QLineEdit*>(watched);
    QString kept = edit->text();
    if (edit->hasSelectedText())
        kept.remove(edit->selectionStart(), edit->selectedText().size());
    return kept.contains('.');
}
