#pragma once

#include <QDateTime>
#include <QString>

// How many copies this workstation keeps and where else it writes them, in the machine
// folder's "copies.ini". A workstation's settings rather than the shop's: the copies are
// files on this computer's disk, and the second place (a USB stick, a network folder) is a
// path that only this computer sees.
struct CopySettings {
    static constexpr const char* FileName = "copies.ini";

    int dailyDays = 7;      // every daily copy of the last days
    int weeklyWeeks = 4;    // then the newest of each week
    int monthlyMonths = 12; // then the newest of each month
    int eveningKept = 5;    // the newest evening copies
    int manualKept = 5;     // the newest manual copies
    int changeDays = 30;    // the copies before a maintenance command or a restore
    QString secondPlace;    // empty: none
    QDateTime secondPlaceChosen;

    static CopySettings load(const QString& machineFolder);
    bool save(const QString& machineFolder) const;
};
