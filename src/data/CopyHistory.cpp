/*
 * Runs after each checked copy. It copies the file to the second place under a temporary name,
 * which VerifiedCopy then promotes, and it prunes copies of that kind using CopyKeeping's choice
 * over DataCopies listings. Settings are loaded once, at construction; an empty secondPlace turns
 * off all second-place work. secondPlaceWarning finds the newest verified copy in the second place
 * to decide whether to warn.
 */
#include "data/CopyHistory.h"

#include "data/CopyKeeping.h"
#include "data/DataCopies.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

CopyHistory::CopyHistory(HomeFolders folders)
    : CopyHistory(folders, CopySettings::load(folders.machine())) {}

CopyHistory::CopyHistory(HomeFolders folders, CopySettings settings)
    : folders(std::move(folders)), settings(std::move(settings)) {}

QString CopyHistory::secondPlaceRoot() const {
    if (settings.secondPlace.isEmpty())
        return {};
    return settings.secondPlace + "/" + SecondPlaceFolder;
}

QString CopyHistory::kept(const QString& kind, const QString& path, const QDateTime& made) const {
    // The second place is written before pruning, and pruning runs whether or not that write
    // failed; the failure text is returned afterwards.
    const QString failure = toSecondPlace(kind, path, QFileInfo(path).fileName(), made);
    prune(kind, made);
    return failure;
}

QString CopyHistory::keptClosing(const QString& archive, const QDateTime& made) const {
    // Every closing's archive is named "Voz.db" in a folder of its own; the second place
    // keeps them side by side under their folders' names, and never prunes them.
    const QFileInfo file(archive);
    // For example, ".../March/Voz.db" becomes "March.db" in the Closing folder; suffix() has no
    // dot, so one is added.
    return toSecondPlace(CopyKeeping::Closing, archive, file.dir().dirName() + "." + file.suffix(),
                         made);
}

QString CopyHistory::toSecondPlace(const QString& kind, const QString& path, const QString& name,
                                   const QDateTime& made) const {
    if (settings.secondPlace.isEmpty())
        return {};
    const auto notWritten = [&](const QString& cause) {
        return QString("The copy was not written to the second place '%1': %2.")
            .arg(settings.secondPlace, cause);
    };
    const QString folder = secondPlaceRoot() + "/" + kind;
    const QString target = folder + "/" + name;
    // For example, "<target>.0a1b2c3d.part": the random eight hex digits keep two writers apart,
    // and a partial file never carries the target's name.
    const QString temporary = QString("%1.%2.part")
                                  .arg(target)
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    // Checked before mkpath, which would otherwise make a missing stick's path as an ordinary
    // folder on this disk.
    if (!QFileInfo(settings.secondPlace).isDir())
        return notWritten("it is not there (is the USB stick plugged in, or the network "
                          "folder reachable?)");
    if (!QDir().mkpath(folder))
        return notWritten("its folder could not be made");
    // A half-written temporary is removed so it does not stay behind in the second place.
    if (!QFile::copy(path, temporary)) {
        QFile::remove(temporary);
        return notWritten("the copy could not be written there (is it full, or read-only?)");
    }
    if (const QString fault = VerifiedCopy::promote(temporary, target, made); !fault.isEmpty())
        return notWritten(fault);
    return {};
}

QStringList CopyHistory::prune(const QString& kind, const QDateTime& now) const {
    // Copies before changes live one per folder under the change-copies folder and are listed as
    // dated; every other kind lives in backups/<kind>. In the second place, every kind is a flat
    // folder.
    const bool dated = kind == CopyKeeping::BeforeChanges;
    QStringList removed = pruneFolder(
        kind, dated ? folders.changeCopies() : folders.backups() + "/" + kind, dated, now);
    // An unreachable second place is skipped, and only the home is pruned.
    if (!settings.secondPlace.isEmpty() && QFileInfo(settings.secondPlace).isDir())
        removed << pruneFolder(kind, secondPlaceRoot() + "/" + kind, false, now);
    return removed;
}

QStringList CopyHistory::pruneFolder(const QString& kind, const QString& folder, bool dated,
                                     const QDateTime& now) const {
    const QStringList removed =
        CopyKeeping(settings).toRemove(kind, DataCopies::listIn(folder, kind, dated), now);
    for (const QString& path : removed) {
        // The verified-copy sidecar goes with each copy. Failed removals are still reported in the
        // returned list.
        QFile::remove(path + VerifiedCopy::Suffix);
        QFile::remove(path);
        // A copy before changes has a folder of its own.
        if (dated && QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
            QDir(QFileInfo(path).absolutePath()).removeRecursively();
    }
    return removed;
}

QString CopyHistory::secondPlaceWarning(const QDateTime& now) const {
    if (settings.secondPlace.isEmpty())
        return {};
    // Starting from the time of choosing gives a new place a week before any warning. For example,
    // chosen 3 days ago with no copy: 3 ≤ 7, so no warning. Newest verified copy 9 days ago: 9 >
    // 7, so a warning "since" that day. With neither time known, it warns without "since".
    QDateTime latest = settings.secondPlaceChosen;
    for (const DataCopies::Copy& copy : DataCopies::listIn(secondPlaceRoot(), {}, true)) {
        if (copy.verified && (!latest.isValid() || copy.made > latest))
            latest = copy.made;
    }
    if (latest.isValid() && latest.daysTo(now) <= SecondPlaceDays)
        return {};
    const QString since = latest.isValid() ? " since " + latest.toString("dd/MM/yyyy") : QString();
    // A second place that is not there gets a different message from one that is there but has had
    // no copy.
    if (!QFileInfo(settings.secondPlace).isDir())
        return QString("The second place for copies, '%1', has been missing%2: plug in the USB "
                       "stick or reach the network folder.")
            .arg(settings.secondPlace, since);
    return QString("No copy has been written to the second place for copies, '%1'%2.")
        .arg(settings.secondPlace, since);
}
