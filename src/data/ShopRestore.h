#pragma once

#include "data/DataCopies.h"
#include "data/DataFileRestore.h"

#include <QString>
#include <QStringList>
#include <optional>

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
    // The other workstations that have the shop open: on a server by their connections' names,
    // on a data file by their marks beside it (CounterPresence). A counter that can not be
    // named is still refused, on a file by the engine when the file is put in place.
    QStringList otherCounters() const;

    // What refuses a restore before anything is done (old data, another counter), said and
    // logged; nothing when it may go on.
    std::optional<Result> refusal() const;
    Result restore(const DataCopies::Copy& copy) const;

private:
    Result refused(const QString& why) const;
    Result onServer(const QString& copy) const;
    Result onFile(const QString& copy) const;

    Session& session;
};
