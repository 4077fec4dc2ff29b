#include "data/LeftoverFiles.h"

#include "base/EventLog.h"
#include "base/Session.h"
#include "data/ArchiveConnection.h"
#include "data/ClosingArchive.h"
#include "data/Database.h"
#include "data/NewDataFile.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

constexpr const char* EngineSides[] = {"-journal", "-wal", "-shm"};

// The unfinished file a name belongs to: the name itself, or the one its journal serves.
QString unfinishedOf(const QString& path) {
    const QString part = NewDataFile::PartEnding;
    if (path.endsWith(part))
        return path;
    for (const char* side : EngineSides) {
        if (path.endsWith(part + side))
            return path.chopped(qstrlen(side));
    }
    return {};
}

// Every unfinished file under `folder` (its subfolders too, when `deep`) whose name starts
// with `prefix`, with the files that belong to it.
void gather(const QString& folder, const QString& prefix, bool deep,
            QHash<QString, QStringList>& found) {
    QDirIterator files(folder, QDir::Files | QDir::Hidden,
                       deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!QFileInfo(path).fileName().startsWith(prefix))
            continue;
        if (const QString unfinished = unfinishedOf(path); !unfinished.isEmpty())
            found[unfinished] << path;
    }
}

} // namespace

LeftoverFiles::LeftoverFiles(const Session& session) : session(session) {}

QStringList LeftoverFiles::clearUnfinishedCopies() const {
    const HomeFolders& folders = session.folders();
    QHash<QString, QStringList> found;
    for (const QString& root : {folders.backups(), folders.closing(), folders.changeCopies()})
        gather(root, {}, true, found);
    if (!session.dataLocation().isServer() && !session.dataLocation().file.isEmpty()) {
        const QFileInfo data(session.dataLocation().file);
        gather(data.absolutePath(), data.fileName() + ".", false, found);
    }
    // File times are the computer's, whatever clock the session keeps.
    const QDateTime quietSince = QDateTime::currentDateTime().addSecs(-60LL * QuietMinutes);
    QStringList removed;
    for (auto unfinished = found.cbegin(); unfinished != found.cend(); ++unfinished) {
        QDateTime written;
        for (const QString& path : unfinished.value())
            written = std::max(written, QFileInfo(path).lastModified());
        if (written >= quietSince)
            continue;
        for (const QString& path : unfinished.value()) {
            if (QFile::remove(path))
                removed << path;
        }
    }
    return removed;
}

QStringList LeftoverFiles::clearUnsavedClosings() const {
    const HomeFolders& folders = session.folders();
    QStringList marked;
    for (const QFileInfo& folder :
         QDir(folders.closing()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (ClosingArchive::isUnfinished(folder.absoluteFilePath()))
            marked << folder.absoluteFilePath();
    }
    if (marked.isEmpty())
        return {};
    QStringList removed;
    const Database db(session);
    const bool waited = session.lockWaitOff();
    // A closing holds the write lock from its archive's start to its commit: while the lock is
    // free, no archive marked unfinished is still being made.
    session.setLockWaitOff(true);
    try {
        WriteTransaction lock(db);
        QSet<QString> named;
        for (const QVariantList& row : db.rows("select Address from closing"))
            named.insert(
                QDir::cleanPath(ArchiveConnection::archivePath(folders, row.value(0).toString())));
        for (const QString& folder : marked) {
            const QString archive = QDir::cleanPath(folder + "/" + ClosingArchive::FileName);
            if (named.contains(archive)) {
                // Saved, but cut before its mark went: a closing's archive like any other.
                ClosingArchive::markSaved(archive);
            } else if (QDir(folder).removeRecursively()) {
                removed << folder;
            }
        }
    } catch (const SqlError&) {
        // Another counter is writing, or the file refuses: the next start looks again.
    }
    session.setLockWaitOff(waited);
    return removed;
}

QStringList LeftoverFiles::clear() const {
    const QStringList copies = clearUnfinishedCopies();
    const QStringList closings = clearUnsavedClosings();
    if (!copies.isEmpty())
        session.log().copy(QString("Unfinished copies that interrupted work left were removed: "
                                   "%1.")
                               .arg(copies.join(", ")));
    if (!closings.isEmpty())
        session.log().copy(QString("The archives of closings that were not made were removed: "
                                   "%1.")
                               .arg(closings.join(", ")));
    return copies + closings;
}
