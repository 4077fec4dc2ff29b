#pragma once

#include <QString>

class Session;

// The main window's line while the administrator password is still the one ShopDesk came
// with. Looked at again whenever the window asks, since another counter may change it: the
// row is read without waiting for another counter's lock (a read that fails keeps what was
// said), and the costly hash compared only when the stored value changed.
class InitialPasswordNotice {
public:
    static constexpr const char* Text = "The administrator password is still the one ShopDesk "
                                        "came with: change it in \"Open\", \"Administrator\".";

    explicit InitialPasswordNotice(Session& session) : session(session) {}

    // The line to show, or empty once the password was changed.
    QString refresh();

private:
    Session& session;
    QString stored;
    bool initial = false;
};
