#pragma once

#include "base/DataLocation.h"
#include "base/HomeFolders.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>

class Clock;
class Progress;
class Session;

// The day start's work on the whole data file, once a day after the first sheet has opened,
// in this order: the engine's quick check of the live file (a damaged file is marked
// (DamageMark), so that no counter saves into it any more, and said in a shop keeper's words,
// naming the newest verified copy to restore from; nothing else runs on it); the data check and
// then the stock value and the copy of the stock as the day starts in `YesterDay` (after the
// check, whose recount changes the stock); the daily copy
// through the engine's online backup into "Backups/Daily", checked before it takes the newest
// copy's name, the older ones kept as CopyHistory says (not in old-data mode). A shop on a server
// has no file to check; its daily copy is a data file made through the shop copier. Everything runs
// on connections of its own, opened and closed here, so `run` may be called on a worker thread
// (DayStartBackground); it says nothing itself but hands back what is to be said.
class DayStartWork {
public:
    // The data check, given the worker's own session; the sheet's host gives DataCheck::run.
    using Check = std::function<void(Session& worker)>;

    struct Notice {
        QString text;
        QString title;
    };
    struct Outcome {
        QList<Notice> notices; // to be said, in order, by the window's thread
        bool damaged = false;  // the live file failed its quick check
        QString problem;       // what the check found, in the engine's words, for the log
        bool copied = false;   // a verified daily copy was made
        QString copyPath;      // where, when made
        bool stopped = false;
    };

    static constexpr const char* DamagedTitle = "Data File Damaged";
    static constexpr const char* CopyTitle = "Copying data Base";

    // Takes from `session` what the work needs (workstation, folders, clock, old-data mode,
    // where the data lives).
    explicit DayStartWork(const Session& session);

    void setCheck(Check check) { dataCheck = std::move(check); }
    QString dailyCopyFolder() const { return homeFolders.backups() + "/Daily"; }

    // A set `stop` ends the work at its next step, saying nothing.
    Outcome run(Progress& progress, const std::atomic<bool>& stop) const;

    // What is said when the quick check finds `problem` ("it is damaged (…)"): the file, that
    // it takes no more saves, the newest verified copy with its date, and how to put it in
    // place; the engine's words only where the file is not damaged but can not be read.
    QString damagedText(const QString& problem) const;

private:
    void checkAndPost(Outcome& outcome, Progress& progress, const std::atomic<bool>& stop) const;
    void copy(Outcome& outcome, Progress& progress, const std::atomic<bool>& stop) const;

    QString workstation;
    HomeFolders homeFolders;
    Clock& clock;
    bool oldData = false;
    DataLocation location;
    QString dataFile; // the live file's path; empty on a server
    Check dataCheck;
};
