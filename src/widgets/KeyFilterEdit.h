#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// Applies one of the KeyFilters to what is typed into a line edit. Typed characters,
// Backspace (8) and Enter (13) go through the filter and are swallowed when it gives 0;
// navigation and editing keys that type nothing (arrows, Home, End, Delete, Tab,
// function keys, Escape) and Ctrl or Alt shortcuts always pass. Pasted text is not filtered.
class KeyFilterEdit : public QObject {
    Q_OBJECT

public:
    using Filter = int (*)(int code);

    // The filter lives as long as the line edit.
    static KeyFilterEdit* install(QLineEdit* edit, Filter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilterEdit(QLineEdit* edit, Filter keyFilter);
    bool discards(const QKeyEvent& key) const;

    Filter filter;
};
