#pragma once

#include "data/DataCopies.h"

#include <QList>
#include <QStringList>

class Session;

// "Restore a Copy": every copy of the shop of every kind, newest first, with its kind, when it
// was made, its size and whether it was checked; the chosen one put in place after the shop
// keeper's Yes (ShopRestore: refused while another counter has the shop open, a checked copy
// of the present data taken first). Opened after the administrator password.
class CopyRestore {
public:
    static constexpr const char* Title = "Restore a Copy";

    explicit CopyRestore(Session& session);

    // The administrator password, with its tries.
    static bool admitted(Session& session);

    void reload();
    const QList<DataCopies::Copy>& copies() const { return listed; }
    // Kind, date, size and "Checked" or "Not checked", as the list shows them.
    static QStringList shown(const DataCopies::Copy& copy);

    // Asks, then puts the copy at `index` in place and says how it went. True when restored.
    bool restore(int index);

private:
    Session& session;
    QList<DataCopies::Copy> listed;
};
