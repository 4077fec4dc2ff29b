/*
 * Reads the stored count plus one when constructed. Save creates the folder first and skips the
 * write if that fails. The caption shows 0 for counts below two, otherwise the count itself.
 */
#include "security/RunCounter.h"

#include "base/MachineFolder.h"

#include <QDir>

RunCounter::RunCounter(QString machineFolder) : folder(std::move(machineFolder)) {
    // A missing or unreadable file counts as no run before.
    runs = MachineFolder(folder).firstLine(FileName).trimmed().toInt() + 1;
}

bool RunCounter::save() const {
    return QDir().mkpath(folder) &&
           MachineFolder(folder).writeLine(FileName, QString::number(runs));
}

QString RunCounter::captionFor(int count) {
    if (count < 2)
        return QString("Pass Word     ( ...") + "0" + " )";
    return "Pass Word                         ( ..." + QString::number(count) + " )";
}
