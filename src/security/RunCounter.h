#pragma once

#include <QString>

// How often the password window has been opened, kept in this workstation's machine folder
// (one line in `RunCount.sys`) with its other per-computer files, so that `--home` keeps it
// apart too. Loading reads it and counts this run in memory; only leaving by a click on the
// exit entry writes it back. The password window's caption shows it.
class RunCounter {
public:
    static constexpr const char* FileName = "RunCount.sys";

    explicit RunCounter(QString machineFolder);

    int count() const { return runs; }
    QString caption() const { return captionFor(runs); }
    // False when the file could not be written; the count is a courtesy, nothing else fails.
    bool save() const;

    static QString captionFor(int count);

private:
    QString folder;
    int runs = 0;
};
