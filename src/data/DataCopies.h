#pragma once

#include "base/HomeFolders.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The copies of the data file kept under a workstation's home: the daily, evening and manual
// copies and those before a restore (a folder each under "Backups"), the copies before a
// maintenance command ("Before changes"), the closing archives (an archive still marked
// unfinished, of a closing that was cut or is being made, as such), the files a restore kept
// beside the data file ("<data file>.before-restore-<yyyyMMdd-HHmmss>"), and the copies in the
// workstation's second place. Newest first. Only database files are copies: anything else
// in these folders is passed over.
class DataCopies {
public:
    static constexpr const char* KeptMark = ".before-restore-";
    static constexpr const char* UnfinishedClosing = "Closing not made";

    struct Copy {
        QString path;
        QString kind;   // "Daily", "Evening", "Manual", "Before changes", "Before restore",
                        // "Closing", "Closing not made", "Kept before a restore", and a
                        // second place's as "Daily (second place)" and the like
        QDateTime made; // when the copy was made (its check's mark, else its file time)
        qint64 size = 0;
        bool verified = false; // its check's mark still fits it (VerifiedCopy)
    };

    // `dataFile` empty for a server shop.
    DataCopies(HomeFolders folders, QString dataFile);

    QList<Copy> list() const;
    // The newest checked copy, never the archive of a closing not made.
    std::optional<Copy> newestVerified() const;

    // The copies in `folder` (and its subfolders when `subfolders`), all as of `kind`.
    static QList<Copy> listIn(const QString& folder, const QString& kind, bool subfolders);
    // A file that starts as the engine's database files do.
    static bool isDatabaseFile(const QString& path);

    // "12.3 MB", "640 KB".
    static QString sizeText(qint64 bytes);

private:
    HomeFolders folders;
    QString dataFile;
};
