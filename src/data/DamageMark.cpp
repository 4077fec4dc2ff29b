/*
 * Keeps the damage mark as a file beside the data file. set writes the time found and the details
 * in one atomic save, then makes the file owner-only. clear removes the mark, isSet tests that it
 * exists, and foundAt reads the time from its first line.
 */
#include "data/DamageMark.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

bool DamageMark::set(const QString& dataFile, const QDateTime& found, const QString& details) {
    // QSaveFile writes to a temporary file and renames it on commit, so a reader never sees a
    // half-written mark.
    QSaveFile mark(dataFile + Suffix);
    if (!mark.open(QIODevice::WriteOnly))
        return false;
    QTextStream(&mark) << found.toString(Qt::ISODate) << '\n' << details << '\n';
    if (!mark.commit())
        return false;
    QFile::setPermissions(dataFile + Suffix, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void DamageMark::clear(const QString& dataFile) {
    QFile::remove(dataFile + Suffix);
}

bool DamageMark::isSet(const QString& dataFile) {
    // An empty path would otherwise test ".found-damaged" in the working folder.
    return !dataFile.isEmpty() && QFileInfo::exists(dataFile + Suffix);
}

std::optional<QDateTime> DamageMark::foundAt(const QString& dataFile) {
    QFile mark(dataFile + Suffix);
    // No mark, or one that cannot be opened, gives nullopt.
    if (!mark.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDateTime found =
        QDateTime::fromString(QString::fromUtf8(mark.readLine()).trimmed(), Qt::ISODate);
    // A mark that can not be read still marks the file: the check found it damaged.
    return found.isValid() ? found : QDateTime();
}
