#pragma once

#include "data/DataCopies.h"
#include "data/ShopRestore.h"

#include <QList>
#include <QStringList>

class Session;

// "Restore a Copy": every copy of the shop of every kind, newest first, with its kind, when it
// was made, its size and whether it was checked; the chosen one put in place after the shop
// keeper's Yes (ShopRestore, run by a RestoreJob: refused while another counter has the shop
// open, a checked copy of the present data taken first). Opened after the administrator
// password.
class CopyRestore {
public:
    static constexpr const char* Title = "Restore a Copy";

    explicit CopyRestore(Session& session);

    // The administrator password, with its tries.
    static bool admitted(Session& session);

    void reload();
    const QList<DataCopies::Copy>& copies() const { return listed; }
    Session& session() const { return shop; }
    // Kind, date, size and "Checked" or "Not checked", as the list shows them.
    static QStringList shown(const DataCopies::Copy& copy);

    // Asks whether to put the copy at `index` in place: true on Yes.
    bool confirm(int index) const;
    // Says how a restore went, and lists the copies again.
    void conclude(const ShopRestore::Result& result);

private:
    Session& shop;
    QList<DataCopies::Copy> listed;
};
