#pragma once

#include <QString>

class Session;

// "Copy Data Base to ...": a copy of the data file into "Backups/Manual" under the home,
// replacing the previous one without asking, through the engine's online backup.
class ManualDataCopy {
public:
    explicit ManualDataCopy(Session& session) : session(session) {}

    QString folder() const;
    QString copyPath() const;
    // Copies and says how it went; true when copied.
    bool run() const;

    static QString title() { return "Manual Data Copy"; }
    static QString completedText() { return "Copying Data completed"; }

private:
    Session& session;
};
