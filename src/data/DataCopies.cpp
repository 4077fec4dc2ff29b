/*
 * Gathers the copies of the data file kept under a workstation's home folders and describes each
 * one. Every folder is walked, and each file in it passes isCopy, which is a name check followed
 * by a header check. Then describe fills in the file's path, kind, time and size, and lets a
 * VerifiedCopy mark override the time and set verified. list merges the backup folders, the change
 * copies, the second place's folders, the closing archives and the files kept beside the data
 * file, then orders them all newest first.
 */
#include "data/DataCopies.h"

#include "data/ClosingArchive.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/NewDataFile.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

// The engine's side files, marks, unfinished copies and whatever else a folder holds are not
// copies.
bool isCopy(const QFileInfo& file) {
    const QString name = file.fileName();
    // A name with any of these endings is never a copy, even when it begins with the database
    // header.
    for (const char* ending :
         {NewDataFile::PartEnding, VerifiedCopy::Suffix, "-wal", "-shm", "-journal"}) {
        if (name.endsWith(QLatin1String(ending)))
            return false;
    }
    // The header is read last, so only files the name check let through are opened.
    return file.isFile() && DataCopies::isDatabaseFile(file.absoluteFilePath());
}

DataCopies::Copy describe(const QFileInfo& file, const QString& kind) {
    DataCopies::Copy copy{file.absoluteFilePath(), kind, file.lastModified(), file.size(), false};
    // When the check's mark fits, its time replaces the file time.
    if (const auto made = VerifiedCopy::madeAt(copy.path)) {
        copy.made = *made;
        copy.verified = true;
    }
    return copy;
}

} // namespace

DataCopies::DataCopies(HomeFolders folders, QString dataFile)
    : folders(std::move(folders)), dataFile(std::move(dataFile)) {}

bool DataCopies::isDatabaseFile(const QString& path) {
    // The 16 bytes include the text's terminating zero, so a file shorter than 16 bytes or with
    // any other first 16 bytes is not a database file.
    static const QByteArray header("SQLite format 3", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

QList<DataCopies::Copy> DataCopies::listIn(const QString& folder, const QString& kind,
                                           bool subfolders) {
    QList<Copy> copies;
    QDirIterator files(folder, QDir::Files,
                       subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (isCopy(file))
            copies << describe(file, kind);
    }
    return copies;
}

QList<DataCopies::Copy> DataCopies::list() const {
    QList<Copy> copies;
    const QDir backups(folders.backups());
    // Each subfolder of the backups folder is one kind, named by the folder; only its top level is
    // read.
    for (const QFileInfo& folder : backups.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        copies << listIn(folder.filePath(), folder.fileName(), false);
    // The change copies are the only folder read with its subfolders.
    copies << listIn(folders.changeCopies(), CopyKeeping::BeforeChanges, true);
    const QString second = CopyHistory(folders).secondPlaceRoot();
    // An empty root means the workstation has no second place.
    if (!second.isEmpty()) {
        for (const QFileInfo& folder :
             QDir(second).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            copies << listIn(folder.filePath(), folder.fileName() + " (second place)", false);
    }
    QDirIterator archives(folders.closing(), QDir::Files, QDirIterator::Subdirectories);
    while (archives.hasNext()) {
        const QFileInfo file(archives.next());
        // An archive's kind comes from its folder: one still marked unfinished gets
        // UnfinishedClosing.
        if (isCopy(file))
            copies << describe(file, ClosingArchive::isUnfinished(file.absolutePath())
                                         ? UnfinishedClosing
                                         : "Closing");
    }
    // A server shop has no data file to keep beside.
    const QFileInfo data(dataFile);
    // A glob such as "<name>.before-restore-*" matched in the data file's own folder.
    const QString kept = data.fileName() + KeptMark + "*";
    const QFileInfoList besides =
        dataFile.isEmpty() ? QFileInfoList() : data.dir().entryInfoList({kept}, QDir::Files);
    for (const QFileInfo& file : besides) {
        if (isCopy(file))
            copies << describe(file, "Kept before a restore");
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // Newest first; copies made at the same moment are ordered by path so the order is
        // repeatable.
        return a.made != b.made ? a.made > b.made : a.path < b.path;
    });
    return copies;
}

std::optional<DataCopies::Copy> DataCopies::newestVerified() const {
    for (const Copy& copy : list()) {
        // list is already newest first, so the first match is the newest.
        if (copy.verified && copy.kind != UnfinishedClosing)
            return copy;
    }
    return std::nullopt;
}

QString DataCopies::sizeText(qint64 bytes) {
    // For example 5,242,880 bytes gives "5.0 MB".
    if (bytes >= 1024 * 1024)
        return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + " MB";
    // Rounds up to whole KB: 1 byte gives 1 KB, 0 gives 0 KB, and 1,048,575 gives 1024 KB.
    return QString::number((bytes + 1023) / 1024) + " KB";
}
