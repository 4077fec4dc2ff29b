/*
 * Creates the four command buttons of an entry frame and lays them out in one row that spans the
 * whole grid.
 */
#include "master/windows/EntryButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton* EntryButtons::make(const QString& text, QWidget* parent) {
    return new QPushButton(text, parent);
}

EntryButtons EntryButtons::addTo(QGridLayout* entry, int row, QWidget* frame,
                                 const QString& saveCaption) {
    // The captions are given in field order (save, remove, clear, print), which the aggregate
    // initialisation depends on.
    const EntryButtons buttons{make(saveCaption, frame), make("Delete", frame),
                               make("Clear", frame), make("Print", frame)};
    auto* line = new QHBoxLayout;
    for (QPushButton* each : {buttons.save, buttons.remove, buttons.clear, buttons.print})
        line->addWidget(each);
    // The row spans all three columns of the entry grid.
    entry->addLayout(line, row, 0, 1, 3);
    return buttons;
}
