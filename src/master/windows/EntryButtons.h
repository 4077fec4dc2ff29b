#pragma once

#include <QString>

class QGridLayout;
class QPushButton;
class QWidget;

// The row of buttons under an entry frame of the addition card.
struct EntryButtons {
    QPushButton* save = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* print = nullptr;

    // Save (with its caption), "Delete", "Clear" and "Print" across `row` of the frame.
    static EntryButtons addTo(QGridLayout* entry, int row, QWidget* frame,
                              const QString& saveCaption);
    // A button of the frame (Enter on it presses it, as on every command).
    static QPushButton* make(const QString& text, QWidget* parent);
};
