#pragma once

#include "base/DataLocation.h"

#include <QString>

class HomeFolders;
class Session;

// Moves a session's connections onto a closed period's archive and back. The archive is
// opened read-only (always a data file, even for a shop on a server), so the engine itself
// refuses every write while old-data mode is set. A failed move leaves the session where it
// was, connected: it never says "Connected" after an error.
class ArchiveConnection {
public:
    struct Outcome {
        bool ok = false;
        QString message; // what to say, in the shop keeper's words
        QString title;
    };

    explicit ArchiveConnection(Session& session);

    // Connects to the archive of closing `closingNumber` (its `closing` row's `Address`).
    Outcome connect(long long closingNumber);
    // Back to the workstation's own data, as its settings name it at start-up.
    Outcome connectCurrent();

    // How a closing row's `Address` names an archive: its path relative to the home,
    // "Closing/<yyyy-MM-dd>-<n>/Voz.db".
    static QString addressOf(const HomeFolders& folders, const QString& archivePath);
    // The archive's path that `address` names under the home. Older rows' "\Closing\..." form
    // is read too.
    static QString archivePath(const HomeFolders& folders, const QString& address);

private:
    // The archive's path of closing `closingNumber`, or the outcome that stops the connect.
    Outcome findArchive(long long closingNumber, QString& path) const;
    // Whether the file at `path` opens read-only as data, tried on a connection of its own.
    QString openFailure(const QString& path) const;

    Session& session;
};
