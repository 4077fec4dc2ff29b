#pragma once

#include <QDate>
#include <QString>

class Progress;
class Session;

// The copy of the whole shop that a closing takes before it changes anything: a data file in
// a folder of its own under the home's Closing folder, "<yyyy-MM-dd>-<n>", so a later closing
// (the same day too) never overwrites an earlier one's archive. It is taken under the write
// lock, so no other counter saves meanwhile (a counter that tries waits as for any save),
// through the engine's online backup on a file shop, or as a data file through ShopCopy on a
// server shop, as every other copy of the shop. It is then checked: the engine's check of the
// copy, and every table's row count and money totals equal to the live shop's. A failed or
// unchecked archive's folder is removed; the live shop is only read. A closing's archive
// carries a mark, "unfinished", in its folder from the start until the closing is saved
// (markSaved), so the archive of a closing that was cut or rolled back is never taken for a
// closing's (DataCopies, LeftoverFiles). Runs on the thread of
// the session it is given (a SideSession's on a worker thread); when the caller holds a
// WriteTransaction on that session's connection, the archive is taken inside it.
class ClosingArchive {
public:
    static constexpr const char* FileName = "Voz.db";
    static constexpr const char* UnfinishedMark = "unfinished";

    struct Outcome {
        QString path;    // the checked archive, when taken
        QString failure; // else why not, in a shop keeper's words
        bool ok() const { return failure.isEmpty(); }
    };

    // What a copy is for: where its folders go, and the name of the command it stops.
    struct Purpose {
        QString root;                  // the folder its dated folders go under
        QString command;               // "closing", "data setting", ...
        bool markedUntilSaved = false; // carries the unfinished mark until markSaved
    };

    // A closing's archive under the home's Closing folder.
    explicit ClosingArchive(const Session& session);
    // The same checked copy for another command that rewrites whole tables.
    ClosingArchive(const Session& session, Purpose purpose);

    // `progress` counts the pages copied (a server shop's copy as one step), then the tables
    // compared.
    Outcome take(Progress& progress) const;

    // The archive at `path` belongs to a saved closing: its unfinished mark goes.
    static void markSaved(const QString& path);
    // The archive at `path` of a closing that was not saved goes, with its folder.
    static void discard(const QString& path);
    // Whether the archive folder `folder` still carries the unfinished mark.
    static bool isUnfinished(const QString& folder);

    // The folder the next archive of `day` goes into under `closingFolder`: the first of
    // "<day>-1", "<day>-2", ... that does not exist yet.
    static QString nextFolder(const QString& closingFolder, const QDate& day);

private:
    // Makes the next free folder of `day`, or returns empty when none could be made.
    QString makeFolder(const QDate& day) const;
    // Why the archive at `path` does not equal the live shop; empty when it does.
    QString differences(const QString& path, Progress& progress) const;

    const Session& session;
    Purpose purpose;
};
