#pragma once

#include <QString>
#include <QStringList>

// The counters that have one data file open. The engine only tells that some connection is
// there; each session's main connection therefore keeps a small file of its own in the folder
// "<data file>.counters" beside the data file, holding its workstation's name, with a lock on
// it for as long as the connection is open. The system drops the lock when the process ends,
// however it ends, so a file left by a killed counter is told apart (and removed) by its lock
// being free. The marks are kept by connection name, as the engine keeps its connections.
class CounterPresence {
public:
    static constexpr const char* FolderEnding = ".counters";
    static constexpr const char* MarkEnding = ".open";

    // Marks `dataFile` as open by `workstation` for as long as `connection` is; where the
    // mark can not be written (a folder that can not be written) the counter works unseen.
    static void announce(const QString& connection, const QString& dataFile,
                         const QString& workstation);
    // The mark of `connection` goes, as the connection closes.
    static void withdraw(const QString& connection);
    // The workstations whose marks on `dataFile` are held by a live counter, other than the
    // one of `ownConnection`, sorted, each once. Marks that no counter holds any more go.
    static QStringList others(const QString& dataFile, const QString& ownConnection);

    static QString folderOf(const QString& dataFile);
};
