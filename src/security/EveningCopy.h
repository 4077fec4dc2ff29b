#pragma once

#include <QDateTime>
#include <QString>

class Session;

// The copy of the data file made when the program is left from the keyboard in the evening:
// into "Backups/Evening" under the home, the older ones kept as CopyHistory says, through the
// engine's online backup so a live file is copied consistently.
class EveningCopy {
public:
    struct Result {
        bool copied = false;
        QString error; // the reason when a copy was due and failed
    };

    explicit EveningCopy(const Session& session);

    // Strictly after 18:00:00.
    static bool isEvening(const QDateTime& now);

    QString folder() const;
    // The copy keeps the data file's name.
    QString copyPath() const;

    // Copies when the session's clock is past 6 pm; before that nothing happens. An archive
    // opened in old-data mode is never copied over the evening copy of the live file.
    Result runIfEvening() const;
    // Copies now: `VACUUM INTO` a temporary file in the folder, checked, then renamed over the
    // old copy.
    Result copy() const;

private:
    const Session& session;
};
