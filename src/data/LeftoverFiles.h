#pragma once

#include <QStringList>

class Session;

// What interrupted work left under the home and beside the data file, cleared when a session
// starts: unfinished copies ("<name>.part" with the engine's journals beside it: cut restores,
// copies, new data files) that nothing has written for QuietMinutes, so a copy that another
// counter of the home is writing is never touched; and the archives of closings that were
// never saved (ClosingArchive's unfinished mark, with no `closing` row naming them), looked
// at only while the write lock is free, taken without waiting, so no closing is running.
class LeftoverFiles {
public:
    static constexpr int QuietMinutes = 60;

    explicit LeftoverFiles(const Session& session);

    // Removes them and logs what went; never fails the start. Returns the paths removed.
    QStringList clear() const;

private:
    QStringList clearUnfinishedCopies() const;
    QStringList clearUnsavedClosings() const;

    const Session& session;
};
