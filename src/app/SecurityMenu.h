#pragma once

#include <QObject>

class QMenu;
class Session;

// The "Security" menu: "Enable" and "Disable" under each lock, checked from its row.
class SecurityMenu : public QObject {
    Q_OBJECT
public:
    SecurityMenu(Session& session, QMenu* menu);
    void load();

private:
    Session& session;
    QMenu* menu;
};
