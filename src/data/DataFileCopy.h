#pragma once

#include "base/DataLocation.h"

#include <QDateTime>
#include <QString>
#include <atomic>

class Database;
class Progress;

// A copy of the live data file (the daily, evening and manual copies): a file in the given
// folder, made through the engine so a live file is copied consistently, readable by its
// owner only. The copy is written under a temporary name, checked (VerifiedCopy) and only
// then given the copy's name, the previous copy keeping a dated name of its own, so a failed
// or damaged copy never takes the place of a good one. A shop on a server is copied the same
// way into a data file (ShopCopy), so that every copy opens on any computer without a server.
class DataFileCopy {
public:
    static constexpr const char* DefaultName = "Voz.db";
    // Pages the online backup copies between two looks at its progress and at a stop.
    static constexpr int PagesPerStep = 256;

    explicit DataFileCopy(QString folder, QString fileName = DefaultName)
        : target(std::move(folder)), name(std::move(fileName)) {}

    const QString& folder() const { return target; }
    QString path() const { return target + "/" + name; }

    // Through the session's own connection (VACUUM INTO). Empty when copied, else the reason.
    QString make(const Database& db, const QDateTime& made = QDateTime::currentDateTime()) const;

    // Through the engine's online backup on connections of its own, `PagesPerStep` pages at a
    // time, so it may run on a worker thread while the file is in use; `progress` counts the
    // pages. A set `stop` ends it between two steps: `stopped` tells, and nothing is replaced.
    struct Online {
        QString failure; // empty when copied
        bool stopped = false;
    };
    Online makeOnline(const QString& source, const QDateTime& made, Progress& progress,
                      const std::atomic<bool>& stop) const;
    // The same from a data file or a server's database; a server's is read on a connection of
    // its own, whole, and a stop is seen once it is read.
    Online makeOnline(const DataLocation& source, const QDateTime& made, Progress& progress,
                      const std::atomic<bool>& stop) const;

private:
    // A new owner-only file beside the copy, or the reason it could not be made.
    QString reserveTemporary(QString& temporary) const;
    QString notMade(const QString& cause) const;
    // A server's shop into the reserved file; empty when copied, else the cause.
    static QString copyFromServer(const Database& source, const QString& temporary);

    QString target;
    QString name;
};
