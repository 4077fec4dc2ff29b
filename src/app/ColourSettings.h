#pragma once

#include "app/WindowId.h"

#include <QList>
#include <QString>

class Session;

// The colour items of the "&Color" menu: which settings row each keeps, and the window
// it recolours.
class ColourSettings {
public:
    struct Item {
        QString menu;
        QString caption;
        int row;
        WindowId window;
    };

    static const QList<Item>& items();

    // Stores a chosen colour; black (as a cancelled chooser gives) changes nothing.
    // Returns whether the row was written.
    static bool store(Session& session, int row, int red, int green, int blue);
};
