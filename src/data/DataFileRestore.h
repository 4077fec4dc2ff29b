#pragma once

#include "base/FileSteps.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Puts a copy of the data file in the data file's place. The copy is first copied beside the
// data file ("<data file>.restore-<random>.part") and checked there (the engine's integrity
// check, and the main tables read, with their row counts); the copy itself is never changed.
// The current data file is kept beside it as "<data file>.before-restore-<yyyyMMdd-HHmmss>",
// as a second name of the file, and the checked copy then replaces it in one rename: a kill at
// any step leaves a whole data file in its place (the old one or the copy). Refused while any
// connection, of this program or another counter's, has the data file open: the engine tells, since
// leaving its shared log needs every other connection closed (the session count in the settings can
// not, as a counter that was killed never lowered it).
class DataFileRestore {
public:
    struct TableRows {
        QString table;
        long long rows = 0;
    };
    struct Checked {
        QString problem; // empty when the copy is sound
        QList<TableRows> tables;
    };
    struct Result {
        bool restored = false;
        QString message; // what happened, naming the files, in a shop keeper's words
        QString keptAs;  // where the replaced data file was kept
        QList<TableRows> tables;
    };

    explicit DataFileRestore(QString dataFile);
    // Reporting each step to `steps`, which outlives it.
    DataFileRestore(QString dataFile, FileSteps& steps);

    // The tables a data file must have to be the shop's.
    static QStringList mainTables();
    // Checks a data file that no one has open.
    static Checked check(const QString& path);

    Result restore(const QString& copy, const QDateTime& now) const;

private:
    QString dataFile;
    FileSteps quietSteps;
    FileSteps* steps;
};
