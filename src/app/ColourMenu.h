#pragma once

#include "app/WindowId.h"

#include <QObject>

class QMenu;
class Session;

// The "&Color" menu: each item asks for a colour through the chooser and stores it.
class ColourMenu : public QObject {
    Q_OBJECT
public:
    ColourMenu(Session& session, QMenu* menu);

Q_SIGNALS:
    void colourChanged(WindowId window, int row);

private:
    Session& session;
};
