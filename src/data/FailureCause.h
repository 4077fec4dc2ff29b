#pragma once

#include <QString>

class Database;
class SqlError;

// A failed statement's cause in a shop keeper's words: the disk is full, there is no
// permission, another counter is using the file, the file is damaged; the engine's own
// description for anything else.
class FailureCause {
public:
    static QString of(const SqlError& error);
    // "<what> was not saved: <cause> (<data file>)."; for a commit whose outcome is unknown,
    // that it may have been saved, and to look before saving it again.
    static QString notSaved(const QString& what, const Database& db, const SqlError& error);
    // A commit whose outcome is unknown, for a window that looks for it before its next save
    // (UnansweredSave): it may have been saved, and saving again is safe once the server answers.
    static QString unanswered(const QString& what, const Database& db);
    // Another counter holds the file: nothing is wrong with it.
    static bool inUseElsewhere(const SqlError& error);

private:
    static QString mayBeSaved(const QString& what, const Database& db);
};
