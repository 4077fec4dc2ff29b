#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The mark that a check found the data file damaged: a small file beside it,
// "<data file>.found-damaged", holding when the check found it and the engine's own words for
// support. Every counter on the file sees it: while it is there, no write begins on the file
// (Database::beginWrite refuses), so nothing more goes into a file whose pages are failing. A
// repair or a restore that puts a sound file in place removes it.
class DamageMark {
public:
    static constexpr const char* Suffix = ".found-damaged";

    // Marks the file at `dataFile`; false when the mark could not be written.
    static bool set(const QString& dataFile, const QDateTime& found, const QString& details);
    static void clear(const QString& dataFile);
    static bool isSet(const QString& dataFile);
    // When the check found the file damaged, while it is marked.
    static std::optional<QDateTime> foundAt(const QString& dataFile);
};
