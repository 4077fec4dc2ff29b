#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// Applies one of the KeyFilters to what is typed into a line edit. Typed characters,
// Backspace (8) and Enter (13) go through the filter and are swallowed when it gives 0;
// navigation and editing keys that type nothing (arrows, Home, End, Delete, Tab,
// function keys, Escape) and Ctrl or Alt shortcuts always pass. Pasted text is not filtered.
// A point or a sign that the filter keeps out is refused aloud, in a tip at the box: dropped
// without a word, "3.7" would read as 37 and "-5" as 5.
class KeyFilterEdit : public QObject {
    Q_OBJECT

public:
    using Filter = int (*)(int code);

    // The filter lives as long as the line edit.
    static KeyFilterEdit* install(QLineEdit* edit, Filter filter);
    // What the tip says when `typed` is kept out; empty for a character that says nothing
    // (a letter in a number box is plainly no number).
    static QString refusalOf(QChar typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilterEdit(QLineEdit* edit, Filter keyFilter);
    bool discards(const QKeyEvent& key) const;

    Filter filter;
};
