#pragma once

#include "data/DataConnection.h"

#include <QString>

class Session;

// A fresh data file made beside its place ("<place>.<random>.part") and moved into the place
// only once whole, so a kill meanwhile leaves the place as it was: empty, or the unfinished
// file it replaces. The file beside is then a leftover that the next start clears away
// (LeftoverFiles). Each step is reported to the session's FileSteps.
class NewDataFile {
public:
    // The ending of a file being made beside its place, and of every unfinished copy.
    static constexpr const char* PartEnding = ".part";

    NewDataFile(const Session& session, QString place);
    // A file beside that was not put in place is removed.
    ~NewDataFile();
    NewDataFile(const NewDataFile&) = delete;
    NewDataFile& operator=(const NewDataFile&) = delete;

    // Opens the session's main connection on a fresh file beside the place, with every table
    // and the settings rows.
    DataConnection::Result make();
    const QString& besidePath() const { return beside; }
    // Closes the session's connections and moves the file beside into the place: a missing
    // place takes it as a second name first (so a file another counter put there meanwhile
    // stays), an unfinished one is replaced. Empty when done, else the cause in a shop
    // keeper's words.
    QString putInPlace();

    // A file at `path` that an interrupted making of a data file left, holding nothing: it
    // opens, lacks some of the shop's tables, and the ones it has hold no rows (a file of no
    // bytes is one). A file that can not be opened or read is not: it may be a damaged shop.
    static bool isUnfinished(const QString& path);

private:
    const Session& session;
    QString place;
    QString beside;
    bool placed = false;
};
