#pragma once

#include "base/HomeFolders.h"
#include "data/CopySettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What happens after each checked copy: it is also written to the second place, when the
// workstation has one, and the copies of its kind are pruned there and under the home
// (CopyKeeping). Also what the main window says of a second place that has gone without copies.
class CopyHistory {
public:
    // The folder under the second place that the copies go into.
    static constexpr const char* SecondPlaceFolder = "ShopDesk copies";
    // Days a second place may go without a copy before the main window says so.
    static constexpr int SecondPlaceDays = 7;

    // With the workstation's settings (CopySettings in its machine folder).
    explicit CopyHistory(HomeFolders folders);
    CopyHistory(HomeFolders folders, CopySettings settings);

    // After the checked copy at `path` of `kind` was made at `made`: written to the second
    // place, then both places pruned. Empty, or why the second place was not written, in a
    // shop keeper's words (the copy under the home is made all the same).
    QString kept(const QString& kind, const QString& path, const QDateTime& made) const;
    // After a closing was saved: its checked archive also written to the second place, as
    // "Closing/<its folder's name>.db"; archives are never pruned. Empty, or why not.
    QString keptClosing(const QString& archive, const QDateTime& made) const;
    // Prunes the copies of `kind` under the home, and in the second place; the paths removed.
    QStringList prune(const QString& kind, const QDateTime& now) const;

    // Empty, or what the main window says when the second place has been missing or has had no
    // copy for more than a week.
    QString secondPlaceWarning(const QDateTime& now) const;
    QString secondPlaceRoot() const;

private:
    QString toSecondPlace(const QString& kind, const QString& path, const QString& name,
                          const QDateTime& made) const;
    QStringList pruneFolder(const QString& kind, const QString& folder, bool dated,
                            const QDateTime& now) const;

    HomeFolders folders;
    CopySettings settings;
};
