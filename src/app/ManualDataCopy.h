#pragma once

#include <QString>

class QObject;
class Session;

// "Copy Data Base to ...": a copy of the data file into "Backups/Manual" under the home,
// without asking, through the engine's online backup, checked before it takes the newest
// copy's name (the older ones kept as CopyHistory says, and written to the second place).
class ManualDataCopy {
public:
    explicit ManualDataCopy(Session& session) : session(session) {}

    QString folder() const;
    QString copyPath() const;
    // Copies on a thread of its own, the bar showing its pages, and says how it went once
    // done; the window stays usable meanwhile. The returned job lives under `parent` until
    // it has said so (or `parent` goes, which stops the copy and replaces nothing).
    QObject* start(QObject* parent) const;

    static QString title() { return "Manual Data Copy"; }
    static QString completedText() { return "Copying Data completed"; }

private:
    Session& session;
};
