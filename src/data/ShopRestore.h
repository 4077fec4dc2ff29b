#pragma once

#include "data/DataCopies.h"
#include "data/DataFileRestore.h"

#include <QString>
#include <QStringList>

class Session;

// A copy put in the place of the shop a session has open, from inside the program or from
// `shopdesk restore` on a server shop. Refused while another counter has the shop open
// (named where the engine can tell), on an old closing's data, or for a copy that does not
// check; else a checked copy of the present data is taken first ("Before restore"), and the
// chosen copy then put in place: on a data file through DataFileRestore, with the session's
// connections closed meanwhile and opened again after; on a server its rows replace the
// server's, every table in one transaction, through ShopCopy. Each restore and refusal goes to
// the home's log.
class ShopRestore {
public:
    struct Result {
        bool restored = false;
        QString message;    // what happened, naming the copy and the data, in a shop keeper's words
        QString copyBefore; // the checked copy of the data as it was
    };

    explicit ShopRestore(Session& session) : session(session) {}

    // The name a counter's server connection carries, so the others can tell who it is.
    static QString serverName(const QString& workstation);
    // The other workstations that have a server shop open; always empty on a data file, where
    // the engine tells only that some connection is there (the restore then says so).
    QStringList otherCounters() const;

    Result restore(const DataCopies::Copy& copy) const;

private:
    Result refused(const QString& why) const;
    Result onServer(const QString& copy) const;
    Result onFile(const QString& copy) const;

    Session& session;
};
