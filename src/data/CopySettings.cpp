/*
 * Reads and writes CopySettings as the "Copies" group of copies.ini in the machine folder. A
 * missing file loads as all defaults. Each count passes through atLeastOne, so a hand-edited file
 * can never set a count below one.
 */
#include "data/CopySettings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

namespace {

QString pathIn(const QString& machineFolder) {
    return machineFolder + "/" + CopySettings::FileName;
}

// A number typed into the file by hand keeps at least one copy.
int atLeastOne(const QVariant& value, int fallback) {
    // For example, "0" or "-3" give 1. "abc", or a missing key (an invalid QVariant), fails the
    // conversion and gives the fallback, such as 7 for dailyDays.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::max(1, number) : fallback;
}

} // namespace

CopySettings CopySettings::load(const QString& machineFolder) {
    CopySettings settings;
    QSettings file(pathIn(machineFolder), QSettings::IniFormat);
    file.beginGroup("Copies");
    settings.dailyDays = atLeastOne(file.value("dailyDays"), settings.dailyDays);
    settings.weeklyWeeks = atLeastOne(file.value("weeklyWeeks"), settings.weeklyWeeks);
    settings.monthlyMonths = atLeastOne(file.value("monthlyMonths"), settings.monthlyMonths);
    settings.eveningKept = atLeastOne(file.value("eveningKept"), settings.eveningKept);
    settings.manualKept = atLeastOne(file.value("manualKept"), settings.manualKept);
    settings.changeDays = atLeastOne(file.value("changeDays"), settings.changeDays);
    settings.secondPlace = file.value("secondPlace").toString();
    // A missing or malformed value gives an invalid QDateTime, which secondPlaceWarning treats as
    // never chosen.
    settings.secondPlaceChosen =
        QDateTime::fromString(file.value("secondPlaceChosen").toString(), Qt::ISODate);
    return settings;
}

bool CopySettings::save(const QString& machineFolder) const {
    if (!QDir().mkpath(machineFolder))
        return false;
    QSettings file(pathIn(machineFolder), QSettings::IniFormat);
    file.beginGroup("Copies");
    file.setValue("dailyDays", dailyDays);
    file.setValue("weeklyWeeks", weeklyWeeks);
    file.setValue("monthlyMonths", monthlyMonths);
    file.setValue("eveningKept", eveningKept);
    file.setValue("manualKept", manualKept);
    file.setValue("changeDays", changeDays);
    file.setValue("secondPlace", secondPlace);
    // An invalid time is written as an empty string, which load reads back as invalid.
    file.setValue("secondPlaceChosen", secondPlaceChosen.toString(Qt::ISODate));
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}
